#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time and memory of the game against a bare fixed 1100 x 900 window,
# alternating the programs so that machine noise cancels:
#  - start-up: milliseconds from exec to the first mapped window, and to the
#    first drawing in it (bench/firstmap.cpp), over many rounds, median; also
#    against a GTK program of about the same start, Mines of Debian's puzzle
#    collection (sgt-mines), with its OpenGL off and as it starts by default;
#  - memory: peak resident set (/usr/bin/time -v) once the start screen is
#    shown and a game started, with the machine's GStreamer plug-ins and with
#    only the base and good ones the game's packages bring; and over a scripted
#    session: play a game, open the rules, step through every track and
#    background. The bare window gets as many clicks, which it ignores.
# With TESSARINE_BENCH_BUS=session every program gets a session bus of the
# benchmark's own, as on a desktop; by default there is none, as in a bare X
# session.
# Needs the build of bash tools/setup.sh test (the game and bench/'s
# programs), GNU time, Xvfb, xdotool, sgt-puzzles and dbus-daemon.
#   bench/startup.sh [start-up rounds] [memory rounds]
set -euo pipefail
source "$(dirname "$0")/common.sh"

startup_rounds=${1:-21}
memory_rounds=${2:-3}
game=$bench_build/tessarine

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

startup_mines_nogl() {
  "$firstmap" "$bench_work" env GDK_GL=disable "$mines"
}

startup_mines() {
  "$firstmap" "$bench_work" "$mines"
}

# A click on window $1 on what resources/layout.h names $2 (and the
# arguments after it), and a moment for the game to answer.
click() {
  click_layout "$@"
  sleep 0.2
}

# A click on window $1 at the point $2 $3.
click_at() {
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

# The session, on the start screen $2 of process $1.
play_session() {
  local pid=$1 main=$2 scene tutorial cell speaker
  # The loudspeaker stands below the menu bar and the tool bar, whose heights
  # follow the fonts; 90 is within it.
  speaker=$(($(layout_numbers soundbuttonx) + $(layout_numbers soundbuttonside) / 2))
  click "$main" startbutton                              # 开始游戏
  scene=$(other_window "$pid" '^Tessarine$' "$main")
  for cell in "0 0" "1 1" "2 0" "0 2" "3 3"; do
    # shellcheck disable=SC2086
    click "$scene" cell $cell
  done
  click "$scene" restorebutton                           # 恢复
  click "$scene" hintbutton                              # 提示
  click "$scene" newbutton                               # 新的挑战
  click "$scene" backbutton                              # 返回
  click "$main" tutorialbutton                           # 游戏说明
  tutorial=$(other_window "$pid" '^游戏说明$' "$main")
  click "$tutorial" tutorialback                         # 返回
  for _ in 1 2 3 4 5 6; do
    click "$main" musicbutton                            # 切换音乐
  done
  click_at "$main" "$speaker" 90                         # the loudspeaker: pause
  click_at "$main" "$speaker" 90                         # and play again
  for _ in 1 2 3 4 5 6 7; do
    click "$main" backgroundbutton                       # 切换背景
  done
  sleep 1
}

# The game started on the start screen $2 of process $1, and its music
# playing for a while.
play_start() {
  click "$2" startbutton                                 # 开始游戏
  other_window "$1" '^Tessarine$' "$2" >/dev/null
  wait_for_music
  sleep 2
}

# As many clicks on the bare window $1, which ignores them.
play_session_bare() {
  for _ in $(seq 27); do
    click "$1" startbutton
  done
  sleep 1
}

# Peak resident set in kB of program $2 started in folder $1 under
# /usr/bin/time, with the session $3 played: "session", "start" or "bare".
peak_rss() {
  local folder=$1 program=$2 kind=$3 report=$bench_work/time.txt timer pid window title
  title=Tessarine
  [[ $kind == bare ]] && title=Bare
  (cd "$folder" && exec /usr/bin/time -v -o "$report" "$program" >/dev/null 2>&1) &
  timer=$!
  for _ in $(seq 100); do
    pid=$(tr -d ' ' <"/proc/$timer/task/$timer/children" 2>/dev/null || true)
    [[ -n $pid ]] && break
    sleep 0.05
  done
  window=$(wait_for_window "$pid" "^$title\$")
  case $kind in
    session) play_session "$pid" "$window" ;;
    start) play_start "$pid" "$window" ;;
    bare) play_session_bare "$window" ;;
  esac
  kill "$pid"
  wait "$timer" 2>/dev/null || true
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$report"
}

# A GStreamer plug-in folder with only the plug-ins of GStreamer itself and of
# the base and good packages, and a registry of its own, as on a machine with
# only the game's packages.
game_plugins_only() {
  local folder=$bench_work/plugins
  mkdir -p "$folder"
  dpkg -L "libgstreamer1.0-0:$(dpkg --print-architecture)" gstreamer1.0-plugins-base gstreamer1.0-plugins-good |
    grep '/gstreamer-1.0/[^/]*\.so$' |
    xargs -I{} ln -sf {} "$folder/"
  (
    export GST_PLUGIN_SYSTEM_PATH=$folder GST_REGISTRY=$bench_work/registry.bin
    "$@"
  )
}

report_ratio() {
  awk -v name="$1" -v g="$2" -v b="$3" -v unit="$4" 'BEGIN {
    printf "%-28s game %8.1f %s   other %8.1f %s   ratio %.2f\n", name, g, unit, b, unit, g / b }'
}

start_xvfb
start_sound_server
[[ ${TESSARINE_BENCH_BUS:-} == session ]] && start_session_bus
barewindow=$(bench_program barewindow)
firstmap=$(bench_program firstmap)
mines=/usr/games/sgt-mines
starters=(game bare mines_nogl mines)
for starter in "${starters[@]}"; do
  "startup_$starter" >/dev/null
  : >"$bench_work/startup-$starter"
done

printf '%-6s' round
printf ' %18s' "${starters[@]/%/: mapped drawn}"
echo
for round in $(seq "$startup_rounds"); do
  # Each round starts the programs in another order.
  order=("${starters[@]:round % 4}" "${starters[@]:0:round % 4}")
  for starter in "${order[@]}"; do
    "startup_$starter" >>"$bench_work/startup-$starter"
  done
  printf '%-6s' "$round"
  for starter in "${starters[@]}"; do
    printf ' %18s' "$(tail -n 1 "$bench_work/startup-$starter")"
  done
  echo
done

if ((memory_rounds > 0)); then
  printf '%-6s %14s %14s %14s %10s\n' round "session kB" "started kB" "own plug-ins" "bare kB"
fi
for round in $(seq "$memory_rounds"); do
  game_kb=$(peak_rss "$(make_game_folder memory)" "$game" session)
  start_kb=$(peak_rss "$(make_game_folder memory)" "$game" start)
  own_kb=$(game_plugins_only peak_rss "$(make_game_folder memory)" "$game" start)
  bare_kb=$(peak_rss "$bench_work" "$barewindow" bare)
  echo "$game_kb" >>"$bench_work/memory-game"
  echo "$start_kb" >>"$bench_work/memory-start"
  echo "$own_kb" >>"$bench_work/memory-start-own"
  echo "$bare_kb" >>"$bench_work/memory-bare"
  printf '%-6s %14s %14s %14s %10s\n' "$round" "$game_kb" "$start_kb" "$own_kb" "$bare_kb"
done

echo
names=("" "window mapped" "first drawn")
for column in 1 2; do
  for reference in bare mines_nogl mines; do
    report_ratio "${names[column]} vs $reference" "$(median "$column" <"$bench_work/startup-game")" \
      "$(median "$column" <"$bench_work/startup-$reference")" ms
  done
done
((memory_rounds > 0)) || exit 0
mebibytes() {
  median 1 <"$bench_work/memory-$1" | awk '{ print $1 / 1024 }'
}
report_ratio "peak RSS, game started" "$(mebibytes start)" "$(mebibytes bare)" MiB
report_ratio "  own plug-ins only" "$(mebibytes start-own)" "$(mebibytes bare)" MiB
report_ratio "peak RSS, session" "$(mebibytes game)" "$(mebibytes bare)" MiB
