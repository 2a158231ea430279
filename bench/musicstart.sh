#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Milliseconds from starting the game to its music playing at the sound
# server (the bench's own, as a desktop has one): the first moment the server
# lists an uncorked stream of the game, over several starts, median. With
# GST_PLUGIN_FEATURE_RANK set in the environment the game keeps that value,
# so the ranks it chooses can be measured against others.
#   bench/musicstart.sh [rounds]
set -euo pipefail
source "$(dirname "$0")/common.sh"

rounds=${1:-9}

now_ms() {
  date +%s%3N
}

# The milliseconds from start until the server plays a stream.
music_start() {
  local folder start pid
  folder=$(make_game_folder music)
  start=$(now_ms)
  (cd "$folder" && exec "$bench_build/tessarine" >/dev/null 2>&1) &
  pid=$!
  if wait_for_music; then
    echo $(($(now_ms) - start))
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

start_xvfb
start_sound_server
music_start >/dev/null
: >"$bench_work/music"
for round in $(seq "$rounds"); do
  music_start | tee -a "$bench_work/music" | sed "s/^/round $round: /; s/\$/ ms/"
done
sort -n "$bench_work/music" | awk '{ v[NR] = $1 } END { printf "median: %d ms\n", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
