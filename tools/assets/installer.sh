# SPDX-License-Identifier: MIT
# The Windows installer's pictures: the sidebar of its welcome and finish
# pages (164 x 314) and the header of its other pages (150 x 57), in the
# colours of the window icon: its blue, and the board with the central cross
# black, as after the first click on the middle square. Saved as 24-bit
# uncompressed bitmaps, the only kind the installer shows.

# save_bmp source destination
save_bmp() {
  im "$1" -strip -alpha off -type TrueColor -compress none "bmp3:$2"
}

installer_sidebar() { # out
  im -size 164x314 gradient:'#6d9ad8-#3f66a8' \
    -fill "#24385c" -draw "roundrectangle 17,40 147,170 10,10" \
    -draw "$(board_cells 20 4 24 47 1)" \
    -fill "#dfe8f6" -draw "rectangle 24,196 140,199 rectangle 24,210 110,213" "$1"
}

installer_header() { # out
  im -size 150x57 xc:white \
    -fill "#3f66a8" -draw "roundrectangle 95,4 143,52 6,6" \
    -fill "#24385c" -draw "rectangle 99,8 139,48" \
    -draw "$(board_cells 7 1 100 9 1)" "$1"
}

make_installer_pictures() {
  local picture
  for picture in sidebar header; do
    "installer_$picture" "$WORK/$picture.miff"
    save_bmp "$WORK/$picture.miff" "$INSTALLER/$picture.bmp"
  done
}
