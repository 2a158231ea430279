#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game on X11 and on Wayland side by side, round by round in turn:
#  - first frame: milliseconds from exec to the first drawing in the start
#    screen, on X11 (Xvfb) by bench/firstmap.cpp, on Wayland (sway's
#    headless back end, at scale 1) until sway maps the window, which a
#    Wayland window's first frame does (bench/waylandmap.py); median and
#    interquartile range of each; on Wayland also with Qt's OpenGL client
#    buffers, which the game turns off, as Qt has them by default;
#  - memory: peak resident set (/usr/bin/time -v) once the start screen is
#    shown and the music plays.
# Sway refuses to run as root: as root it runs as the user nobody. Needs the
# build of bash tools/setup.sh test, Xvfb, sway, xdotool, GNU time and python3.
#   bench/wayland.sh [first-frame rounds] [memory rounds]
set -euo pipefail
source "$(dirname "$0")/common.sh"

frame_rounds=${1:-21}
memory_rounds=${2:-3}
game=$bench_build/tessarine
mapper=$bench_root/bench/waylandmap.py

start_sway() {
  local runtime=$bench_work/sway
  mkdir -p "$runtime"
  printf 'output HEADLESS-1 mode 1920x1200 scale 1\nxwayland disable\n' >"$bench_work/sway.conf"
  chmod 644 "$bench_work/sway.conf"
  chmod 755 "$bench_work"
  local as=()
  if [[ $(id -u) -eq 0 ]]; then
    chown nobody:nogroup "$runtime"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  fi
  chmod 700 "$runtime"
  env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
      WLR_RENDERER=pixman "${as[@]}" sway --config "$bench_work/sway.conf" >"$bench_work/sway.log" 2>&1 &
  sway_pid=$!
  for _ in $(seq 200); do
    swaysock=$(compgen -G "$runtime/sway-ipc.*.sock" || true)
    wayland_socket=$(compgen -G "$runtime/wayland-[0-9]" || true)
    [[ -n $swaysock && -n $wayland_socket ]] && return 0
    sleep 0.05
  done
  echo "sway did not start:" >&2
  cat "$bench_work/sway.log" >&2
  return 1
}

# The environment of a Wayland session on that sway, with a runtime folder of
# the game's own; with $1 "gl", Qt's OpenGL client buffers as Qt has them by default.
wayland_session() {
  mkdir -p "$bench_work/game-runtime"
  chmod 700 "$bench_work/game-runtime"
  session=(env -u DISPLAY XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$wayland_socket" XDG_RUNTIME_DIR="$bench_work/game-runtime")
  [[ ${1:-} == gl ]] && session+=(QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=wayland-egl)
  return 0
}

frame_x11() {
  "$firstmap" "$(make_game_folder frame)" "$game" | awk '{ print $2 }'
}

frame_wayland() {
  local session
  wayland_session "$@"
  "${session[@]}" python3 "$mapper" "$swaysock" "$(make_game_folder frame)" "$game"
}

frame_waylandgl() {
  frame_wayland gl
}

# Peak resident set in kB of the game on X11 once its start screen is shown and the music plays.
memory_x11() {
  peak_rss "$(make_game_folder memory)" "$game" Tessarine wait_for_music_after
}

wait_for_music_after() {
  wait_for_music
}

memory_wayland() {
  local folder report=$bench_work/time.txt timer pid session
  folder=$(make_game_folder memory)
  wayland_session "$@"
  (cd "$folder" && exec "${session[@]}" /usr/bin/time -v -o "$report" "$game" >/dev/null 2>&1) &
  timer=$!
  for _ in $(seq 200); do
    pid=$(cat "/proc/$timer/task/$timer/children" 2>/dev/null | tr -d ' ' || true)
    [[ -n $pid ]] && swaymsg -s "$swaysock" -t get_tree -r | grep -q "\"pid\": $pid," && break
    sleep 0.05
  done
  wait_for_music
  kill "$pid"
  wait "$timer" 2>/dev/null || true
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$report"
}

memory_waylandgl() {
  memory_wayland gl
}

cleanup_sway() {
  [[ -n ${sway_pid:-} ]] && kill "$sway_pid" 2>/dev/null
  bench_cleanup
}
trap cleanup_sway EXIT

start_xvfb 1920x1200
start_sound_server
start_sway
firstmap=$(bench_program firstmap)
frame_x11 >/dev/null
frame_wayland >/dev/null
frame_waylandgl >/dev/null

systems=(x11 wayland waylandgl)
for system in "${systems[@]}"; do
  : >"$bench_work/frame-$system"
  : >"$bench_work/memory-$system"
done
printf '%-6s %10s %10s %14s\n' round "X11 ms" "Wayland ms" "Wayland, GL ms"
for round in $(seq "$frame_rounds"); do
  # Each round starts them in another order.
  shift_by=$((round % ${#systems[@]}))
  printf '%-6s' "$round"
  for system in "${systems[@]:shift_by}" "${systems[@]:0:shift_by}"; do
    "frame_$system" >>"$bench_work/frame-$system"
  done
  for system in "${systems[@]}"; do
    printf ' %10s' "$(tail -n 1 "$bench_work/frame-$system")"
  done
  echo
done

((memory_rounds > 0)) && printf '%-6s %10s %10s %14s\n' round "X11 kB" "Wayland kB" "Wayland, GL kB"
for round in $(seq "$memory_rounds"); do
  printf '%-6s' "$round"
  for system in "${systems[@]}"; do
    "memory_$system" >>"$bench_work/memory-$system"
    printf ' %10s' "$(tail -n 1 "$bench_work/memory-$system")"
  done
  echo
done

# The median of the standard input, and its first and third quartile.
summary() {
  sort -n | awk '
    function middle(from, to) { n = to - from + 1; return n % 2 ? v[from + (n - 1) / 2] : (v[from + n / 2 - 1] + v[from + n / 2]) / 2 }
    { v[NR] = $1 }
    END { half = int(NR / 2); printf "%8.1f   (%.1f to %.1f)", middle(1, NR), middle(1, half), middle(NR - half + 1, NR) }'
}
echo
echo "first frame, ms: median (quartiles)"
for system in "${systems[@]}"; do
  printf '%-10s %s\n' "$system" "$(summary <"$bench_work/frame-$system")"
done
if ((memory_rounds > 0)); then
  echo "peak RSS with the music playing, MiB: median (quartiles)"
  for system in "${systems[@]}"; do
    printf '%-10s %s\n' "$system" "$(awk '{ print $1 / 1024 }' "$bench_work/memory-$system" | summary)"
  done
fi
