#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the screenshots in docs/ from the built game under a private X server.
#   tools/screenshots.sh      (after tools/setup.sh has built the game)
set -euo pipefail
source "$(dirname "$0")/../bench/common.sh"
docs=$bench_root/docs

shoot() {
  local target=$2
  [[ $target = /* ]] || target=$docs/$target
  /usr/bin/import -window "$1" "$target"
}

click() {
  click_layout "$@"
  sleep 0.5
}

start_xvfb
folder=$(make_game_folder shots)
# A best time of the first mode, which the play scene shows beside the board.
printf '%s' 00:01:23:456 > "$folder/../record.txt"
(cd "$folder" && exec "$bench_build/tessarine" 2>/dev/null) &
pid=$!
main=$(wait_for_window "$pid" Tessarine)
sleep 1
shoot "$main" main-window.png
ring=()
for picture in 1 2 3 4 5 6 7; do
  shoot "$main" "$bench_work/ring-$picture.png"
  ring+=("$bench_work/ring-$picture.png")
  click "$main" backgroundbutton
done
/usr/bin/convert "${ring[@]}" -resize 275x225 +append "$docs/background-ring.png"
click "$main" startbutton
scene=$(wait_for_window "$pid" Tessarine)
sleep 1.2
click "$scene" cell 1 1
shoot "$scene" play-scene.png
click "$scene" backbutton
click "$main" tutorialbutton
tutorial=$(wait_for_window "$pid" 游戏说明)
sleep 0.5
shoot "$tutorial" tutorial.png
kill "$pid"
