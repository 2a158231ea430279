#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game on a desktop at 150 % (Xft.dpi 144, windows of 1650 x 1350) against
# the same screen at 96 dpi, on two X servers, in turn so that machine noise
# cancels:
#  - start-up: milliseconds from exec to the first mapped window and to its
#    first drawing (bench/firstmap.cpp), median of the rounds;
#  - memory: peak resident set (/usr/bin/time -v) once a game is started;
#  - CPU while a game's clock runs.
# Needs the build of bash tools/setup.sh test (the game and bench/'s programs), xrdb and GNU time.
#   bench/density.sh [start-up rounds] [memory and CPU rounds] [seconds per CPU sample]
set -euo pipefail
source "$(dirname "$0")/common.sh"

startup_rounds=${1:-21}
rounds=${2:-3}
seconds=${3:-8}
screen=2560x1600
game=$bench_build/tessarine

# The median of column $1 of the standard input.
median() {
  awk -v column="$1" '{ print $column }' | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

startup() {
  DISPLAY=$2 "$firstmap" "$(make_game_folder "startup-$1")" "$game"
}

# Peak resident set in kB of the game on display $2 once its start button is
# clicked and the play scene is shown.
play_started() {
  click_layout "$2" startbutton
  sleep 2
}
started_rss() {
  DISPLAY=$2 peak_rss "$(make_game_folder "memory-$1")" "$game" Tessarine play_started
}

memory_scaled() { started_rss "scaled-$1" "$scaled_display"; }
memory_plain() { started_rss "plain-$1" "$plain_display"; }
cpu_scaled() { DISPLAY=$scaled_display sample_running_game "cpu-scaled-$1" "$seconds"; }
cpu_plain() { DISPLAY=$plain_display sample_running_game "cpu-plain-$1" "$seconds"; }

start_xvfb "$screen" 96
plain_display=$DISPLAY
plain_pid=$xvfb_pid
start_xvfb "$screen" 144
scaled_display=$DISPLAY
trap 'kill "$plain_pid" 2>/dev/null; bench_cleanup' EXIT
start_sound_server
firstmap=$(bench_program firstmap)

startup scaled "$scaled_display" >/dev/null
startup plain "$plain_display" >/dev/null
: >"$bench_work/startup-scaled"
: >"$bench_work/startup-plain"
printf '%-6s %24s %24s\n' round "150 %: mapped drawn" "96 dpi: mapped drawn"
for round in $(seq "$startup_rounds"); do
  if ((round % 2)); then
    startup scaled "$scaled_display" >>"$bench_work/startup-scaled"
    startup plain "$plain_display" >>"$bench_work/startup-plain"
  else
    startup plain "$plain_display" >>"$bench_work/startup-plain"
    startup scaled "$scaled_display" >>"$bench_work/startup-scaled"
  fi
  printf '%-6s %24s %24s\n' "$round" "$(tail -n 1 "$bench_work/startup-scaled")" "$(tail -n 1 "$bench_work/startup-plain")"
done
for column in 1 2; do
  scaled=$(median "$column" <"$bench_work/startup-scaled")
  plain=$(median "$column" <"$bench_work/startup-plain")
  awk -v name="$([[ $column == 1 ]] && echo "window mapped" || echo "first drawn")" -v s="$scaled" -v p="$plain" 'BEGIN {
    printf "median %-14s 150 %% %7.1f ms   96 dpi %7.1f ms   ratio %.2f\n", name, s, p, s / p }'
done
echo
compare_in_turn "$rounds" "150 % kB" "96 dpi kB" memory_scaled memory_plain "memory 150 % / 96 dpi"
echo
compare_in_turn "$rounds" "150 % CPU" "96 dpi CPU" cpu_scaled cpu_plain "running clock 150 % / 96 dpi"
