#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time and memory of the game against a bare fixed 1100 x 900 window,
# alternating the programs so that machine noise cancels:
#  - start-up: milliseconds from exec to the first mapped window, and to the
#    first drawing in it (bench/firstmap.cpp), over many rounds, median and
#    interquartile range; also against a GTK program of about the same start,
#    Mines of Debian's puzzle collection (sgt-mines), with its OpenGL off and
#    as it starts by default;
#  - memory: peak resident set (/usr/bin/time -v) once the start screen is
#    shown and a game started, with the machine's GStreamer plug-ins and with
#    only the base and good ones the game's packages bring; and over a scripted
#    session: play a game, open the rules, step through every track and
#    background. The bare window gets as many clicks, which it ignores.
# With TESSARINE_BENCH_OTHER_GAME=<program> a second game program (say, the
# game built without one of its pieces) is measured in every round too, in
# turn with the first, start-up and memory alike; the ratios are the first
# game's to it. With TESSARINE_BENCH_BUS=session every program gets a session
# bus of the benchmark's own, as on a desktop; by default there is none, as in
# a bare X session.
# Needs the build of bash tools/setup.sh test (the game and bench/'s
# programs), GNU time, Xvfb, xdotool, sgt-puzzles and dbus-daemon.
#   bench/startup.sh [start-up rounds] [memory rounds]
set -euo pipefail
source "$(dirname "$0")/common.sh"

startup_rounds=${1:-21}
memory_rounds=${2:-3}
game=$bench_build/tessarine
other=${TESSARINE_BENCH_OTHER_GAME:+$(realpath "$TESSARINE_BENCH_OTHER_GAME")}

# The median of column $1 of the standard input.
median() {
  awk -v column="$1" '{ print $column }' | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# The first and the third quartile of column $1 of the standard input, the
# medians of its lower and its upper half.
quartiles() {
  awk -v column="$1" '{ print $column }' | sort -n | awk '
    function middle(from, to) { n = to - from + 1; return n % 2 ? v[from + (n - 1) / 2] : (v[from + n / 2 - 1] + v[from + n / 2]) / 2 }
    { v[NR] = $1 }
    END { half = int(NR / 2); print middle(1, half), middle(NR - half + 1, NR) }'
}

startup_game() {
  "$firstmap" "$(make_game_folder startup)" "$game"
}

startup_other() {
  "$firstmap" "$(make_game_folder startup)" "$other"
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
  speaker=$(($(header_numbers "$bench_root/tests/testlayout.h" soundbuttonx) + $(header_numbers "$bench_root/tests/testlayout.h" soundbuttonside) / 2))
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

# As many clicks on the bare window $2 (of process $1), which ignores them.
play_session_bare() {
  for _ in $(seq 27); do
    click "$2" startbutton
  done
  sleep 1
}

# Peak resident set in kB of program $2 started in folder $1, with the
# session $3 played: "session", "start" or "bare".
session_rss() {
  case $3 in
    session) peak_rss "$1" "$2" Tessarine play_session ;;
    start) peak_rss "$1" "$2" Tessarine play_start ;;
    bare) peak_rss "$1" "$2" Bare play_session_bare ;;
  esac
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
[[ -n $other ]] && starters=(game other bare mines_nogl mines)
for starter in "${starters[@]}"; do
  "startup_$starter" >/dev/null
  : >"$bench_work/startup-$starter"
done

printf '%-6s' round
printf ' %18s' "${starters[@]/%/: mapped drawn}"
echo
for round in $(seq "$startup_rounds"); do
  # Each round starts the programs in another order.
  shift_by=$((round % ${#starters[@]}))
  order=("${starters[@]:shift_by}" "${starters[@]:0:shift_by}")
  for starter in "${order[@]}"; do
    "startup_$starter" >>"$bench_work/startup-$starter"
  done
  printf '%-6s' "$round"
  for starter in "${starters[@]}"; do
    printf ' %18s' "$(tail -n 1 "$bench_work/startup-$starter")"
  done
  echo
done

# The memory of the game $1 over a session and once started, with the
# machine's plug-ins and with its own alone, each in kB and appended to the
# files named after $2.
game_memory() {
  local session start own
  session=$(session_rss "$(make_game_folder memory)" "$1" session)
  start=$(session_rss "$(make_game_folder memory)" "$1" start)
  own=$(game_plugins_only session_rss "$(make_game_folder memory)" "$1" start)
  echo "$session" >>"$bench_work/memory-$2"
  echo "$start" >>"$bench_work/memory-$2-start"
  echo "$own" >>"$bench_work/memory-$2-start-own"
  printf ' %14s %14s %14s' "$session" "$start" "$own"
}

if ((memory_rounds > 0)); then
  printf '%-6s %14s %14s %14s' round "session kB" "started kB" "own plug-ins"
  [[ -n $other ]] && printf ' %14s %14s %14s' "other session" "other started" "other own"
  printf ' %10s\n' "bare kB"
fi
for round in $(seq "$memory_rounds"); do
  printf '%-6s' "$round"
  game_memory "$game" game
  [[ -n $other ]] && game_memory "$other" other
  bare_kb=$(session_rss "$bench_work" "$barewindow" bare)
  echo "$bare_kb" >>"$bench_work/memory-bare"
  printf ' %10s\n' "$bare_kb"
done

echo
names=("" "window mapped" "first drawn")
for column in 1 2; do
  for reference in "${starters[@]:1}"; do
    report_ratio "${names[column]} vs $reference" "$(median "$column" <"$bench_work/startup-game")" \
      "$(median "$column" <"$bench_work/startup-$reference")" ms
  done
done
echo
echo "first drawn, ms: median, and first and third quartile"
for starter in "${starters[@]}"; do
  read -r first third <<<"$(quartiles 2 <"$bench_work/startup-$starter")"
  printf '%-12s %8.1f   %8.1f %8.1f\n' "$starter" "$(median 2 <"$bench_work/startup-$starter")" "$first" "$third"
done
((memory_rounds > 0)) || exit 0
mebibytes() {
  median 1 <"$bench_work/memory-$1" | awk '{ print $1 / 1024 }'
}
report_ratio "peak RSS, game started" "$(mebibytes game-start)" "$(mebibytes bare)" MiB
report_ratio "  own plug-ins only" "$(mebibytes game-start-own)" "$(mebibytes bare)" MiB
report_ratio "peak RSS, session" "$(mebibytes game)" "$(mebibytes bare)" MiB
[[ -n $other ]] || exit 0
report_ratio "peak RSS, started vs other" "$(mebibytes game-start)" "$(mebibytes other-start)" MiB
report_ratio "  own plug-ins only" "$(mebibytes game-start-own)" "$(mebibytes other-start-own)" MiB
report_ratio "peak RSS, session vs other" "$(mebibytes game)" "$(mebibytes other)" MiB
