#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the keyboard and screen-reader support costs a player who runs no
# assistive technology: the game of this build against a baseline build of
# the game without that support (BASELINE, a build folder), in turn and in a
# changing order, under a private Xvfb and sound server, with no
# accessibility bus: the time to the first window mapped and drawn
# (bench/firstmap.cpp), the CPU share while a game's clock runs, and the
# peak resident set of that running game. Then this build once more with a
# private session bus and accessibility bus and accessibility turned on, as a
# screen reader turns it on, to show what the support costs when it is used.
# Needs the build of bash tools/setup.sh test, and at-spi2-core.
#   bench/accessibility.sh BASELINE [rounds] [seconds per CPU sample]
set -euo pipefail
source "$(dirname "$0")/common.sh"

baseline=${1:?usage: bench/accessibility.sh BASELINE [rounds] [seconds]}
rounds=${2:-5}
seconds=${3:-10}
current=$bench_build

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR == 0 ? "-" : NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# First window mapped and first drawing of the game of build $1, in ms.
startup() {
  "$firstmap" "$(make_game_folder "startup")" "$1/tessarine"
}

# The CPU share while the clock runs and the peak resident set (KiB) of the
# game of build $1, started with the environment's accessibility settings.
running() {
  local folder pid window width height cpu
  folder=$(make_game_folder "running")
  (cd "$folder" && exec "$1/tessarine" >/dev/null 2>&1) &
  pid=$!
  window=$(wait_for_window "$pid" '^Tessarine$')
  read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
  xdotool mousemove --window "$window" $((width * 575 / 1100)) $((height * 490 / 900)) click 1
  cpu=$(sample_cpu "$pid" "$seconds")
  echo "$cpu $(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# A session bus and an accessibility bus of the benchmark's own, with
# accessibility turned on, for every program started from here on.
start_accessibility() {
  local launcher=/usr/libexec/at-spi-bus-launcher
  [ -x "$launcher" ] || { echo "no $launcher: install at-spi2-core" >&2; return 1; }
  start_session_bus
  mkdir -p "$bench_work/a11y"
  XDG_RUNTIME_DIR=$bench_work/a11y HOME=$bench_work/a11y GSETTINGS_BACKEND=memory "$launcher" --launch-immediately >/dev/null 2>"$bench_work/a11y.log" &
  a11y_pid=$!
  for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.05
  done
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
}

start_xvfb
start_sound_server
firstmap=$(bench_program firstmap)
# With no session bus the game's D-Bus library would try to start one.
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset AT_SPI_BUS_ADDRESS

results=$bench_work/results
for round in $(seq "$rounds"); do
  order=("$current" "$baseline")
  (( round % 2 == 0 )) && order=("$baseline" "$current")
  for build in "${order[@]}"; do
    name=now
    [[ $build == "$baseline" ]] && name=baseline
    read -r mapped drawn < <(startup "$build")
    read -r cpu peak < <(running "$build")
    echo "$name $mapped $drawn $cpu $peak" >>"$results"
  done
done
start_accessibility
for _ in $(seq "$rounds"); do
  read -r cpu peak < <(running "$current")
  echo "screenreader - - $cpu $peak" >>"$results"
done
kill "$a11y_pid" 2>/dev/null || true
wait "$a11y_pid" 2>/dev/null || true
a11y_pid=

printf '%-28s %12s %12s %14s\n' measure baseline now "now, reader on"
for column in 2:"first window mapped, ms" 3:"first drawing, ms" 4:"CPU while the clock runs, %" 5:"peak resident set, KiB"; do
  index=${column%%:*}
  label=${column#*:}
  values=()
  for name in baseline now screenreader; do
    values+=("$(awk -v n="$name" -v c="$index" '$1 == n && $c != "-" { print $c }' "$results" | median)")
  done
  printf '%-28s %12s %12s %14s\n' "$label" "${values[0]}" "${values[1]}" "${values[2]}"
done
