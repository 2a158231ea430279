#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where a running game's memory goes: once a game is started and its music
# has begun, the resident and proportional set of each part of the process
# (from /proc/PID/smaps), then its peak resident set (VmHWM). Each round is a
# fresh game; the figures are the rounds' means.
# Needs the build of bash tools/setup.sh test.
#   bench/memory.sh [rounds] [sound|nosound] [DPI]
# sound (the default) plays to a sound server of the script's own; nosound
# starts none, as on a machine without one. DPI is the desktop's Xft.dpi
# (96 unless given; 144 is a desktop at 150 %).
set -euo pipefail
source "$(dirname "$0")/common.sh"

rounds=${1:-3}
sound=${2:-sound}
dpi=${3:-96}
game=$bench_build/tessarine

# Sums smaps by the part of the game that each mapping belongs to.
parts_awk='
function part(path) {
  if (path == "") return "anonymous"
  if (path == "[heap]") return "heap"
  if (path ~ /^\[stack/) return "anonymous"
  if (path ~ /^\/SYSV|^\/dev\/shm\/|^\/memfd:/) return "backing store"
  if (path ~ /libQt5|\/qt5\/plugins\//) return "Qt"
  if (path ~ /libgst|\/gstreamer-1\.0\//) return "GStreamer"
  if (path ~ /\.(ttf|ttc|otf)$|fontconfig/) return "fonts"
  if (path ~ /\/tessarine[^\/]*$/) return "the game"
  if (path ~ /\.so(\.[0-9.]+)?$/) return "other libraries"
  return "other"
}
/^[0-9a-f]+-[0-9a-f]+ / { path = ""; for (i = 6; i <= NF; i++) path = path (i > 6 ? " " : "") $i; current = part(path) }
/^Rss:/ { rss[current] += $2 }
/^Pss:/ { pss[current] += $2 }
END { for (p in rss) printf "%s\t%d\t%d\n", p, rss[p], pss[p] }'

# The parts of process $1 once its music has begun, as "part<TAB>rss<TAB>pss"
# in kB, and a line "peak<TAB>VmHWM<TAB>0".
measure_game() {
  local pid=$1 window=$2
  click_layout "$window" startbutton
  if [ "$sound" = sound ]; then
    wait_for_music
  else
    # No server to hear it: the decoder is loaded once the track plays.
    for _ in $(seq 1000); do
      grep -q libgstmpg123 "/proc/$pid/maps" && break
      sleep 0.01
    done
  fi
  sleep 2
  awk "$parts_awk" "/proc/$pid/smaps"
  awk '/^VmHWM:/ { printf "peak\t%d\t0\n", $2 }' "/proc/$pid/status"
}

one_round() {
  local folder pid window
  folder=$(make_game_folder "memory-$1")
  (cd "$folder" && exec "$game" >/dev/null 2>&1) &
  pid=$!
  window=$(wait_for_window "$pid" '^Tessarine$')
  measure_game "$pid" "$window" >>"$bench_work/parts"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

start_xvfb 2560x1600 "$dpi"
if [ "$sound" = sound ]; then
  start_sound_server
else
  export PULSE_SERVER=unix:$bench_work/no-server JACK_NO_START_SERVER=1
fi
: >"$bench_work/parts"
for round in $(seq "$rounds"); do
  one_round "$round"
  echo "round $round of $rounds measured" >&2
done

echo "The game at $dpi dpi, $sound, mean of $rounds rounds, MiB"
awk -F'\t' -v rounds="$rounds" '
  { rss[$1] += $2; pss[$1] += $3; if ($1 != "peak") { total_rss += $2; total_pss += $3 } }
  END {
    printf "%-16s %8s %8s\n", "part", "RSS", "PSS"
    split("anonymous|heap|backing store|Qt|GStreamer|fonts|other libraries|the game|other", order, "|")
    for (i = 1; i <= 9; i++)
      printf "%-16s %8.1f %8.1f\n", order[i], rss[order[i]] / rounds / 1024, pss[order[i]] / rounds / 1024
    printf "%-16s %8.1f %8.1f\n", "all", total_rss / rounds / 1024, total_pss / rounds / 1024
    printf "%-16s %8.1f\n", "peak RSS", rss["peak"] / rounds / 1024
  }' "$bench_work/parts"
