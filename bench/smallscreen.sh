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

measure_large() {
  DISPLAY=$large_display sample_running_game "large-$1" "$seconds"
}

measure_small() {
  DISPLAY=$small_display sample_running_game "small-$1" "$seconds"
}

start_xvfb
large_display=$DISPLAY
large_pid=$xvfb_pid
start_xvfb "$small"
small_display=$DISPLAY
trap 'kill "$large_pid" 2>/dev/null; bench_cleanup' EXIT

compare_in_turn "$rounds" "$small %" "1600x1200 %" measure_small measure_large "scaled / full size"
