#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CPU used by the game while a game runs (the millisecond clock ticking) on a
# laptop screen, where the game is shown scaled down, against a screen that
# holds its windows, on two X servers, alternating so that machine noise
# cancels. Needs a built game (tools/setup.sh).
#   bench/smallscreen.sh [rounds] [seconds per sample] [small screen, e.g. 1366x768]
set -euo pipefail
source "$(dirname "$0")/common.sh"

rounds=${1:-3}
seconds=${2:-10}
small=${3:-1366x768}

# Starts a game on display $1 and clicks the start button, in the middle of
# the window whatever its scale.
measure_game() {
  local folder window pid width height
  folder=$(make_game_folder "clock-$2")
  (cd "$folder" && DISPLAY=$1 exec "$bench_build/tessarine" 2>/dev/null) &
  pid=$!
  window=$(DISPLAY=$1 wait_for_window "$pid" Tessarine)
  read -r width height < <(DISPLAY=$1 xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
  DISPLAY=$1 xdotool mousemove --window "$window" $((width * 575 / 1100)) $((height * 490 / 900)) click 1
  sample_cpu "$pid" "$seconds"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

start_xvfb
large_display=$DISPLAY
large_pid=$xvfb_pid
start_xvfb "$small"
small_display=$DISPLAY
trap 'kill "$large_pid" 2>/dev/null; bench_cleanup' EXIT

large_total=0
small_total=0
printf '%-6s %12s %12s\n' round "1600x1200 %" "$small %"
for round in $(seq "$rounds"); do
  large=$(measure_game "$large_display" "large-$round")
  smaller=$(measure_game "$small_display" "small-$round")
  printf '%-6s %12s %12s\n' "$round" "$large" "$smaller"
  large_total=$(awk -v a="$large_total" -v b="$large" 'BEGIN { print a + b }')
  small_total=$(awk -v a="$small_total" -v b="$smaller" 'BEGIN { print a + b }')
done
awk -v l="$large_total" -v s="$small_total" -v r="$rounds" 'BEGIN {
  printf "%-6s %12.2f %12.2f\nratio scaled / full size: %.2f\n", "mean", l / r, s / r, (l > 0 ? s / l : 0) }'
