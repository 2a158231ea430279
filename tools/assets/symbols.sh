# SPDX-License-Identifier: MIT
# The small pictures: the sound switch, the window icons and the tutorial's
# board pictures.

SPEAKER_INK='#e6e6e6'

# speaker_draws: a loudspeaker facing right, its cone's mouth at x = 110.
speaker_draws() {
  printf '%s ' \
    "stroke-linejoin round stroke-width 8" \
    "roundrectangle 22,84 60,135 6,6" \
    "polygon 66,84 108,46 108,173 66,135"
}

sound_on_picture() { # out
  local waves
  waves=$(awk 'BEGIN {
    for (r = 30; r <= 82; r += 26) {
      dx = r * cos(0.84); dy = r * sin(0.84)
      printf "M %.1f,%.1f A %d,%d 0 0,1 %.1f,%.1f ", 110 + dx, 110 - dy, r, r, 110 + dx, 110 + dy
    }
  }')
  im -size 211x219 xc:black -fill "$SPEAKER_INK" -stroke "$SPEAKER_INK" \
    -draw "$(speaker_draws)" -fill none -strokewidth 11 \
    -draw "stroke-linecap round path '$waves'" "$1"
}

sound_off_picture() { # out
  im -size 187x219 xc:black -fill "$SPEAKER_INK" -stroke "$SPEAKER_INK" \
    -draw "$(speaker_draws)" -strokewidth 12 \
    -draw "stroke-linecap round line 130,84 172,136 line 130,136 172,84" "$1"
}

# board_cells size gap left top cross: the cells of a 5 x 5 board, those of
# the central cross black when cross=1, as draw commands after a white fill.
board_cells() {
  awk -v size="$1" -v gap="$2" -v left="$3" -v top="$4" -v cross="$5" 'BEGIN {
    for (row = 0; row < 5; row++) for (col = 0; col < 5; col++) {
      x = left + col * (size + gap); y = top + row * (size + gap)
      dark = cross && ((row == 2 && col >= 1 && col <= 3) || (col == 2 && row >= 1 && row <= 3))
      printf "fill %s rectangle %.1f,%.1f %.1f,%.1f ", dark ? "black" : "white", x, y, x + size - 1, y + size - 1
    }
  }'
}

# The game's icon: the cross pattern of a 5 x 5 board on a blue rounded
# square, drawn for each size it is shown at, so that every square and gap
# falls on whole pixels. For each size: the clear margin, the blue rim, the
# board's padding, the cell, the extra pixel of the middle row and column,
# the gap between cells; size = 2 (margin + rim + padding) + 5 cell + extra + 4 gap.
ICON_LAYOUTS=(
  "16 0 1 0 2 0 1"
  "20 0 2 1 2 0 1"
  "22 0 1 0 3 1 1"
  "24 0 1 1 3 1 1"
  "32 1 2 1 4 0 1"
  "40 0 2 1 6 0 1"
  "48 1 2 2 6 0 2"
  "64 2 3 3 8 0 2"
  "128 3 6 4 17 1 4"
  "256 6 11 9 35 1 7"
)
# The sizes of the Windows icon; the Linux icons take the hicolor sizes.
WINDOWS_ICON_SIZES=(256 64 48 40 32 24 20 16)

board_icon() { # size out
  local size=$1 out=$2 layout
  for layout in "${ICON_LAYOUTS[@]}"; do
    [[ ${layout%% *} == "$size" ]] && break
    layout=
  done
  [[ -n $layout ]] || { echo "make-assets: no icon layout for $size pixels" >&2; return 1; }
  local shapes
  shapes=$(awk -v layout="$layout" 'BEGIN {
    split(layout, l, " "); size = l[1]; margin = l[2]; rim = l[3]; pad = l[4]; cell = l[5]; extra = l[6]; gap = l[7]
    if (2 * (margin + rim + pad) + 5 * cell + extra + 4 * gap != size) { print "bad layout " layout > "/dev/stderr"; exit 1 }
    last = size - 1 - margin; outer = int(size * 44 / 256 + 0.5)
    board = margin + rim; inner = int(size * 14 / 256 + 0.5)
    printf "%d,%d %d,%d %d,%d\n", margin, margin, last, last, outer, outer
    printf "fill #24385c roundrectangle %d,%d %d,%d %d,%d ", board, board, size - 1 - board, size - 1 - board, inner, inner
    for (i = 0; i < 5; i++) {
      w[i] = cell + (i == 2 ? extra : 0)
      at[i] = (i ? at[i - 1] + w[i - 1] + gap : board + pad)
    }
    for (row = 0; row < 5; row++) for (col = 0; col < 5; col++) {
      dark = (row == 2 && col >= 1 && col <= 3) || (col == 2 && row >= 1 && row <= 3)
      printf "fill %s rectangle %d,%d %d,%d ", dark ? "black" : "white", at[col], at[row], at[col] + w[col] - 1, at[row] + w[row] - 1
    }
    print ""
  }') || return 1
  local square=${shapes%%$'\n'*} board=${shapes#*$'\n'}
  im -size "${size}x$size" xc:none \
    \( -size "${size}x$size" gradient:'#6d9ad8-#3f66a8' \
       \( -size "${size}x$size" xc:black -fill white -draw "roundrectangle $square" \) \
       -alpha off -compose copy_opacity -composite \) -compose over -composite \
    -draw "$board" "$out"
}

star_icon() { # out: 32 x 32, a gold star, drawn large and scaled down
  local points
  points=$(awk 'BEGIN {
    pi = 3.14159265358979
    for (i = 0; i < 10; i++) {
      r = (i % 2 ? 50 : 120); a = -pi / 2 + i * pi / 5
      printf "%.1f,%.1f ", 128 + r * cos(a), 136 + r * sin(a)
    }
  }')
  im -size 256x256 xc:none -fill '#f6c443' -stroke '#a8770f' -strokewidth 14 \
    -draw "stroke-linejoin round polygon $points" -resize 32x32 "$1"
}

# tutorial_board out width height cross: the 5 x 5 board stretched over the
# picture, with thin grey gaps; the centre marked by a blue dot, or (cross=1)
# shown after it was clicked.
tutorial_board() {
  local out=$1 w=$2 h=$3 cross=$4
  local draws
  draws=$(awk -v w="$w" -v h="$h" -v cross="$cross" 'BEGIN {
    gap = 3; cw = (w - 6 * gap) / 5; ch = (h - 6 * gap) / 5
    for (row = 0; row < 5; row++) for (col = 0; col < 5; col++) {
      x = gap + col * (cw + gap); y = gap + row * (ch + gap)
      dark = cross && ((row == 2 && col >= 1 && col <= 3) || (col == 2 && row >= 1 && row <= 3))
      printf "fill %s rectangle %.1f,%.1f %.1f,%.1f ", dark ? "black" : "white", x, y, x + cw - 1, y + ch - 1
    }
    if (!cross) printf "fill #2f6fdb circle %.1f,%.1f %.1f,%.1f", w / 2, h / 2, w / 2 + cw * 0.3, h / 2
  }')
  im -size "${w}x$h" xc:'#5a5a5a' -draw "$draws" "$out"
}

flower_picture() { # out: 130 x 130, a small flower on a clear background
  local petals="" angle
  for angle in 0 60 120 180 240 300; do
    petals+="push graphic-context translate 65,65 rotate $angle ellipse 0,-30 15,27 0,360 pop graphic-context "
  done
  im -size 130x130 xc:none -fill '#f7b6cc' -stroke '#d9799d' -strokewidth 2 \
    -draw "$petals" -fill '#ffd95a' -stroke '#e0a826' -strokewidth 2 \
    -draw "circle 65,65 79,65" "$1"
}
