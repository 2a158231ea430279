#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes every picture and piece of music that Tessarine ships, from nothing
# but drawing and synthesis commands: the window backgrounds, the sound
# switch, the window icons, the tutorial's pictures, the background music and
# the Windows installer's pictures.
# The same tool versions give byte-identical files on every run.
#
# Needs Debian's imagemagick (ImageMagick 6, used from /usr/bin), sox and
# lame. Run from anywhere: tools/make-assets.sh
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ASSETS="$ROOT/tools/assets"
PICTURES="$ROOT/resources/pictures"
ICONS="$ROOT/resources/image"
TUTORIAL="$ROOT/resources/tutorial"
MUSIC="$ROOT/resources/music"
INSTALLER="$ROOT/packaging/windows"
# The rules window's pictures: the board before a click, after it, the decoration.
mapfile -t TUTORIAL_PICTURES <"$ROOT/resources/tutorialpictures.txt"

source "$ASSETS/common.sh"
source "$ASSETS/scenery.sh"
source "$ASSETS/backgrounds.sh"
source "$ASSETS/symbols.sh"
source "$ASSETS/synth.sh"
source "$ASSETS/music.sh"
source "$ASSETS/installer.sh"

check_tools() {
  local tool
  for tool in "$CONVERT" "$(command -v sox || true)" "$(command -v lame || true)"; do
    if [[ -z $tool || ! -x $tool ]]; then
      echo "make-assets: needs ImageMagick 6 at $CONVERT, sox and lame" >&2
      exit 1
    fi
  done
}

# make_background NAME FILE: draws the scene NAME_scene into FILE.
make_background() {
  local scene=$1 file=$2
  local canvas="$WORK/$scene.miff"
  "${scene}_scene" "$canvas"
  save_jpeg "$canvas" "$PICTURES/$file"
}

make_backgrounds() {
  in_parallel "make_background dawn 1.jpg" "make_background sea 2.jpg" \
    "make_background mountain 3.jpg" "make_background forest 4.JPG" \
    "make_background desert 5.JPG" "make_background snow 6.JPG" \
    "make_background twilight 7.JPG"
}

# make_picture FUNCTION DESTINATION: draws with FUNCTION and saves a PNG.
make_picture() {
  local draw=$1 destination=$2
  local canvas
  canvas="$WORK/$(basename "$destination").miff"
  "$draw" "$canvas"
  save_png "$canvas" "$destination"
}

# make_icon FUNCTION DESTINATION: draws with FUNCTION and saves a Windows
# icon; uncompressed, so that even a 256 x 256 image is stored as a bitmap.
make_icon() {
  local draw=$1 destination=$2
  local canvas="$WORK/$(basename "$destination").miff"
  "$draw" "$canvas"
  im "$canvas" -strip -depth 8 -compress none "ico:$destination"
}

# make_board_icon DESTINATION: the game's icon drawn at each size Windows shows
# it at, largest first, in one Windows icon, uncompressed like make_icon's.
make_board_icon() {
  local size frames=()
  for size in "${WINDOWS_ICON_SIZES[@]}"; do
    board_icon "$size" "$WORK/icon-$size.miff"
    frames+=("$WORK/icon-$size.miff")
  done
  im "${frames[@]}" -strip -depth 8 -compress none "ico:$1"
}

make_symbols() {
  make_picture sound_on_picture "$PICTURES/声音开1.png"
  make_picture sound_off_picture "$PICTURES/声音关1.png"
  make_board_icon "$ICONS/icon.ico"
  bash "$ROOT/packaging/linux/make-icons.sh"
  make_icon star_icon "$ICONS/icon1.ico"
  make_picture center_dot_board "$TUTORIAL/${TUTORIAL_PICTURES[0]}"
  make_picture clicked_board "$TUTORIAL/${TUTORIAL_PICTURES[1]}"
  make_picture flower_picture "$TUTORIAL/${TUTORIAL_PICTURES[2]}"
}

center_dot_board() { tutorial_board "$1" 250 251 0; }
clicked_board() { tutorial_board "$1" 250 247 1; }

# make_piece FUNCTION NUMBER: composes one piece into NUMBER.mp3.
make_piece() {
  local compose=$1 number=$2
  local dir="$WORK/music-$number"
  mkdir -p "$dir"
  "$compose" "$MUSIC/$number.mp3" "$dir"
}

make_music() {
  in_parallel "make_piece calm_pad_piece 01" "make_piece bright_arpeggio_piece 02" \
    "make_piece gentle_waltz_piece 03" "make_piece pensive_minor_piece 04" \
    "make_piece lively_pentatonic_piece 05" "make_piece soft_bells_piece 06"
}

# in_parallel COMMAND...: runs every COMMAND (a function and its arguments,
# without spaces inside them) in the background, then waits for them all and
# fails if any of them failed.
in_parallel() {
  local command pids=() pid failed=0
  for command in "$@"; do
    $command &
    pids+=( $! )
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  (( failed == 0 ))
}

main() {
  check_tools
  WORK=$(mktemp -d)
  trap 'rm -rf "$WORK"' EXIT
  mkdir -p "$PICTURES" "$ICONS" "$TUTORIAL" "$MUSIC"
  in_parallel make_music make_backgrounds make_symbols make_installer_pictures
  echo "make-assets: pictures and music written under resources/"
}

main "$@"
