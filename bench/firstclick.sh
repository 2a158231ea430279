#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How soon the game answers a click on 开始游戏: milliseconds from the click
# to the play scene first drawn (bench/firstclick.cpp), median of many rounds,
# for three starts of the game:
#  - first start: GStreamer's plug-in cache is empty (a registry file of its
#    own each round), the click comes as the start screen is first drawn;
#  - later start: the cache is filled, the click comes as before;
#  - idle: the cache is filled, the click comes 3 s after the start screen.
# Given a second game program (say, one built from an older commit), it is
# measured the same way, round by round in turn with the first.
# Needs the build of bash tools/setup.sh test (the game and bench/'s
# programs), Xvfb and pulseaudio.
#   bench/firstclick.sh [rounds] [other game program]
set -euo pipefail
source "$(dirname "$0")/common.sh"

rounds=${1:-15}
games=("$bench_build/tessarine")
[ $# -ge 2 ] && games+=("$(realpath "$2")")
idle_ms=3000

# The median of column $1 of the standard input.
median() {
  awk -v column="$1" '{ print $column }' | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# Milliseconds from the click to the scene drawn, for game $1 started the way $2 names.
answer() {
  local game=$1 kind=$2 registry=$bench_work/registry-warm.bin delay=0
  case $kind in
    first) registry=$bench_work/registry-$RANDOM$RANDOM.bin ;;
    idle) delay=$idle_ms ;;
  esac
  GST_REGISTRY=$registry "$firstclick" "$delay" "$(make_game_folder click)" "$game" | awk '{ print $2 }'
  [[ $kind == first ]] && rm -f "$registry"
  return 0
}

start_xvfb
start_sound_server
firstclick=$(bench_program firstclick)
# One start that waits long enough fills the cache for the later starts.
GST_REGISTRY=$bench_work/registry-warm.bin "$firstclick" 15000 "$(make_game_folder click)" "${games[0]}" >/dev/null
[ -s "$bench_work/registry-warm.bin" ] || { echo "GStreamer wrote no plug-in cache" >&2; exit 1; }

kinds=(first later idle)
printf '%-6s' round
for index in "${!games[@]}"; do
  for kind in "${kinds[@]}"; do
    printf ' %9s' "g$((index + 1))-$kind"
  done
done
echo
for round in $(seq "$rounds"); do
  printf '%-6s' "$round"
  for index in "${!games[@]}"; do
    for kind in "${kinds[@]}"; do
      ms=$(answer "${games[$index]}" "$kind")
      echo "$ms" >>"$bench_work/answer-$index-$kind"
      printf ' %9s' "$ms"
    done
  done
  echo
done

echo
echo "click on 开始游戏 to play scene drawn, median ms over $rounds rounds:"
printf '%-40s %12s %12s %12s\n' game "first start" "later start" "idle ${idle_ms} ms"
for index in "${!games[@]}"; do
  printf '%-40s' "g$((index + 1)) ${games[$index]: -36}"
  for kind in "${kinds[@]}"; do
    printf ' %12s' "$(median 1 <"$bench_work/answer-$index-$kind")"
  done
  echo
done
