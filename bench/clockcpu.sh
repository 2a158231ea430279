#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CPU used by the game while a game runs (the millisecond clock ticking),
# against a bare 1100 x 900 window with an idle 1 ms timer, side by side and
# alternating so that machine noise cancels. Needs the build of
# bash tools/setup.sh test (the game and bench/'s programs).
#   bench/clockcpu.sh [rounds] [seconds per sample]
set -euo pipefail
source "$(dirname "$0")/common.sh"

rounds=${1:-3}
seconds=${2:-10}

measure_game() {
  local folder window pid
  folder=$(make_game_folder "clock")
  (cd "$folder" && exec "$bench_build/tessarine" 2>/dev/null) &
  pid=$!
  window=$(wait_for_window "$pid" Tessarine)
  # The start button, in the middle of the window.
  xdotool mousemove --window "$window" 575 490 click 1
  sample_cpu "$pid" "$seconds"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

measure_bare() {
  local pid
  "$barewindow" --timer &
  pid=$!
  wait_for_window "$pid" Bare >/dev/null
  sample_cpu "$pid" "$seconds"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

start_xvfb
start_sound_server
barewindow=$(bench_program barewindow)
game_total=0
bare_total=0
printf '%-6s %12s %12s\n' round "game %" "bare %"
for round in $(seq "$rounds"); do
  game=$(measure_game)
  bare=$(measure_bare)
  printf '%-6s %12s %12s\n' "$round" "$game" "$bare"
  game_total=$(awk -v a="$game_total" -v b="$game" 'BEGIN { print a + b }')
  bare_total=$(awk -v a="$bare_total" -v b="$bare" 'BEGIN { print a + b }')
done
awk -v g="$game_total" -v b="$bare_total" -v r="$rounds" 'BEGIN {
  printf "%-6s %12.2f %12.2f\nratio game / bare: %.2f\n", "mean", g / r, b / r, (b > 0 ? g / b : 0) }' 
