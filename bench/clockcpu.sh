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
  sample_running_game "clock-$1" "$seconds"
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
compare_in_turn "$rounds" "game %" "bare %" measure_game measure_bare "game / bare"
