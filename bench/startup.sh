#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time and memory of the game against a bare fixed 1100 x 900 window,
# alternating the two so that machine noise cancels:
#  - start-up: milliseconds from exec to the first mapped window, and to the
#    first drawing in it (bench/firstmap.cpp), over many rounds, median;
#  - memory: peak resident set (/usr/bin/time -v) over a scripted session: play
#    a game, open the rules, step through every track and background. The bare
#    window gets as many clicks, which it ignores.
# Needs a built game (tools/setup.sh), GNU time, Xvfb, xdotool, libx11-dev and
# libxdamage-dev.
#   bench/startup.sh [start-up rounds] [memory rounds]
set -euo pipefail
source "$(dirname "$0")/common.sh"

startup_rounds=${1:-21}
memory_rounds=${2:-3}
game=$bench_build/tessarine

build_firstmap() {
  firstmap=$bench_work/firstmap
  g++ -O2 -o "$firstmap" "$bench_root/bench/firstmap.cpp" $(pkg-config --cflags --libs x11 xdamage)
}

# The median of column $1 of the standard input.
median() {
  awk -v column="$1" '{ print $column }' | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

startup_game() {
  "$firstmap" "$(make_game_folder startup)" "$game"
}

startup_bare() {
  "$firstmap" "$bench_work" "$barewindow"
}

click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.2
}

# The visible window of process $1 named $2 other than window $3.
other_window() {
  local window
  for _ in $(seq 100); do
    for window in $(xdotool search --onlyvisible --pid "$1" --name "$2" 2>/dev/null); do
      [[ $window != "$3" ]] && { echo "$window"; return 0; }
    done
    sleep 0.05
  done
  echo "no second window $2 of process $1" >&2
  return 1
}

# The session, on the start screen $2 of process $1; coordinates are those of
# the game's buttons.
play_session() {
  local pid=$1 main=$2 scene tutorial cell
  click "$main" 575 490                                  # 开始游戏
  scene=$(other_window "$pid" '^Tessarine$' "$main")
  for cell in "140 140" "228 228" "316 140" "140 316" "404 404"; do
    # shellcheck disable=SC2086
    click "$scene" $cell
  done
  click "$scene" 945 540                                 # 恢复
  click "$scene" 945 440                                 # 提示
  click "$scene" 945 340                                 # 新的挑战
  click "$scene" 75 40                                   # 返回
  click "$main" 575 669                                  # 游戏说明
  tutorial=$(other_window "$pid" '^游戏说明$' "$main")
  click "$tutorial" 50 30                                # 返回
  for _ in 1 2 3 4 5 6; do
    click "$main" 120 850                                # 切换音乐
  done
  click "$main" 50 90                                    # the loudspeaker: pause
  click "$main" 50 90                                    # and play again
  for _ in 1 2 3 4 5 6 7; do
    click "$main" 120 760                                # 切换背景
  done
  sleep 1
}

# As many clicks on the bare window $1, which ignores them.
play_session_bare() {
  for _ in $(seq 27); do
    click "$1" 575 490
  done
  sleep 1
}

# Peak resident set in kB of program $2 started in folder $1 under
# /usr/bin/time, with the session played when $3 is "game".
peak_rss() {
  local folder=$1 program=$2 kind=$3 report=$bench_work/time.txt timer pid window title
  title=Bare
  [[ $kind == game ]] && title=Tessarine
  (cd "$folder" && exec /usr/bin/time -v -o "$report" "$program" >/dev/null 2>&1) &
  timer=$!
  for _ in $(seq 100); do
    pid=$(tr -d ' ' <"/proc/$timer/task/$timer/children" 2>/dev/null || true)
    [[ -n $pid ]] && break
    sleep 0.05
  done
  window=$(wait_for_window "$pid" "^$title\$")
  if [[ $kind == game ]]; then
    play_session "$pid" "$window"
  else
    play_session_bare "$window"
  fi
  kill "$pid"
  wait "$timer" 2>/dev/null || true
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$report"
}

report_ratio() {
  awk -v name="$1" -v g="$2" -v b="$3" -v unit="$4" 'BEGIN {
    printf "%-22s game %8.1f %s   bare %8.1f %s   ratio %.2f\n", name, g, unit, b, unit, g / b }'
}

start_xvfb
start_sound_server
build_barewindow
build_firstmap
startup_game >/dev/null
startup_bare >/dev/null

: >"$bench_work/startup-game"
: >"$bench_work/startup-bare"
printf '%-6s %22s %22s\n' round "game ms: mapped drawn" "bare ms: mapped drawn"
for round in $(seq "$startup_rounds"); do
  if ((round % 2)); then
    game_ms=$(startup_game)
    bare_ms=$(startup_bare)
  else
    bare_ms=$(startup_bare)
    game_ms=$(startup_game)
  fi
  echo "$game_ms" >>"$bench_work/startup-game"
  echo "$bare_ms" >>"$bench_work/startup-bare"
  printf '%-6s %22s %22s\n' "$round" "$game_ms" "$bare_ms"
done

: >"$bench_work/memory-game"
: >"$bench_work/memory-bare"
printf '%-6s %10s %10s\n' round "game kB" "bare kB"
for round in $(seq "$memory_rounds"); do
  game_kb=$(peak_rss "$(make_game_folder memory)" "$game" game)
  bare_kb=$(peak_rss "$bench_work" "$barewindow" bare)
  echo "$game_kb" >>"$bench_work/memory-game"
  echo "$bare_kb" >>"$bench_work/memory-bare"
  printf '%-6s %10s %10s\n' "$round" "$game_kb" "$bare_kb"
done

echo
report_ratio "window mapped (median)" "$(median 1 <"$bench_work/startup-game")" "$(median 1 <"$bench_work/startup-bare")" ms
report_ratio "first drawn (median)" "$(median 2 <"$bench_work/startup-game")" "$(median 2 <"$bench_work/startup-bare")" ms
report_ratio "peak RSS (median)" "$(median 1 <"$bench_work/memory-game" | awk '{ print $1 / 1024 }')" \
  "$(median 1 <"$bench_work/memory-bare" | awk '{ print $1 / 1024 }')" MiB
