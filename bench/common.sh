# SPDX-License-Identifier: MIT
# Shared steps of the benchmark scripts: a private X server, a private sound
# server, the programs of bench/, the game's layout, and reading a process's
# CPU time.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$bench_root/tools/xvfb.sh"
bench_build=${TESSARINE_BUILD_DIR:-$bench_root/build}
bench_work=$(mktemp -d)
trap 'bench_cleanup' EXIT

bench_cleanup() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "${pulse_pid:-}" ] && kill "$pulse_pid" 2>/dev/null
  [ -z "${a11y_pid:-}" ] || kill "$a11y_pid" 2>/dev/null || true
  [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null
  rm -rf "$bench_work"
}

# A PulseAudio server of the benchmark's own, with a null sink, for every
# program started from here on: a game killed while it opens its audio output
# touches neither the machine's sound system nor JACK's shared files.
start_sound_server() {
  local home=$bench_work/sound
  mkdir -p "$home/run" "$home/config" "$home/state"
  printf 'autospawn = no\nenable-shm = no\n' >"$home/client.conf"
  env -i PATH="$PATH" LC_ALL=C HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/config" \
      PULSE_STATE_PATH="$home/state" PULSE_RUNTIME_PATH="$home/run" DBUS_SESSION_BUS_ADDRESS=disabled: \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --system=no --realtime=no \
      --high-priority=no --disable-shm=yes --log-target=stderr --log-level=error \
      -L "module-native-protocol-unix auth-anonymous=1 socket=$home/native" \
      -L "module-null-sink sink_name=bench" 2>"$home/server.log" &
  pulse_pid=$!
  export PULSE_SERVER=unix:$home/native PULSE_CLIENTCONFIG=$home/client.conf PULSE_COOKIE=$home/cookie
  export JACK_NO_START_SERVER=1
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "no sound server could be started:" >&2
  cat "$home/server.log" >&2
  return 1
}

# A D-Bus session bus of the benchmark's own, as a desktop has, for every
# program started from here on. Without one (a bare X session, as in the
# scripts by default) each program's D-Bus library tries to start a bus first.
start_session_bus() {
  DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=3 \
      --address="unix:path=$bench_work/bus" 3>"$bench_work/bus.pid") ||
    { echo "no session bus could be started" >&2; return 1; }
  bus_pid=$(cat "$bench_work/bus.pid")
  export DBUS_SESSION_BUS_ADDRESS
}

# The path of the benchmarks' program $1 (bench/CMakeLists.txt), brought up
# to date in the build folder $2 (the Linux one unless given).
bench_program() {
  local build=${2:-$bench_build}
  cmake --build "$build" --target "$1" >/dev/null ||
    { echo "no $1 to build in $build: build the tests first (bash tools/setup.sh test or windows)" >&2; return 1; }
  echo "$build/bench/$1"
}

# The numbers that resources/layout.h gives for $1, in the order it writes
# them: a rectangle's x, y, width and height, a point's x and y, a size's
# width and height, or a single number. A function of the header takes its
# arguments after the name: layout_numbers cell 1 2.
layout_numbers() {
  header_numbers "$bench_root/resources/layout.h" "$@"
}

# The same for $2 of header $1.
header_numbers() {
  local header=$1 name=$2 line
  shift 2
  line=$(grep -E "^(const|constexpr|inline) [A-Za-z]+ $name( = |\()" "$header") ||
    { echo "${header#"$bench_root/"} has no $name" >&2; return 1; }
  (
    local values parameters parameter expression numbers=()
    if [[ $line == inline* ]]; then
      read -ra parameters <<<"$(sed -E 's/^[^(]*\(([^)]*)\).*/\1/; s/int //g; s/,/ /g' <<<"$line")"
      for parameter in "${parameters[@]}"; do
        declare "$parameter=$1"
        shift
      done
      values=$(sed -E 's/.*return [A-Za-z]+\((.*)\); \}.*/\1/' <<<"$line")
    elif [[ $line == *" = "* ]]; then
      values=${line#* = }
      values=${values%%;*}
    else
      values=$(sed -E 's/^[^(]*\((.*)\);.*/\1/' <<<"$line")
    fi
    IFS=, read -ra expressions <<<"$values"
    for expression in "${expressions[@]}"; do
      numbers+=("$((expression))")
    done
    echo "${numbers[*]}"
  )
}

# The centre of the rectangle that resources/layout.h gives for $1 (and the
# arguments after it), as QRect::center() has it: "x y".
layout_centre() {
  local numbers x y width height
  numbers=$(layout_numbers "$@") || return 1
  read -r x y width height <<<"$numbers"
  echo "$((x + (width - 1) / 2)) $((y + (height - 1) / 2))"
}

# A click on window $1 in the middle of what resources/layout.h names $2 (and
# the arguments after it), at the window's scale.
click_layout() {
  local window=$1 centre size x y fullwidth fullheight width height
  shift
  centre=$(layout_centre "$@")
  size=$(header_numbers "$bench_root/resources/gamelook.h" windowsize)
  read -r x y <<<"$centre"
  read -r fullwidth fullheight <<<"$size"
  read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
  xdotool mousemove --window "$window" $((width * x / fullwidth)) $((height * y / fullheight)) click 1
}

# A game folder like the one the build prepares: tutorial pictures beneath the
# working directory, records in its parent.
make_game_folder() {
  local folder=$bench_work/game-$1
  mkdir -p "$folder/play"
  cp -r "$bench_build/game/play/C:" "$folder/play/"
  echo "$folder/play"
}

# User plus system CPU time of a process, in clock ticks.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# CPU share of one core, in percent, that process $1 uses over $2 seconds,
# after 2 s to settle.
sample_cpu() {
  local before after
  sleep 2
  before=$(cpu_ticks "$1")
  sleep "$2"
  after=$(cpu_ticks "$1")
  awk -v d=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$2" 'BEGIN { printf "%.2f", 100 * d / (hz * s) }'
}

wait_for_window() {
  xdotool search --sync --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n 1
}

# CPU share of one core, in percent, that the game uses over $2 seconds once
# its start button is clicked and a game's clock runs; the game is started in
# a fresh game folder named $1, on the display of $DISPLAY.
sample_running_game() {
  local folder window pid
  folder=$(make_game_folder "$1")
  (cd "$folder" && exec "$bench_build/tessarine" 2>/dev/null) &
  pid=$!
  window=$(wait_for_window "$pid" Tessarine)
  click_layout "$window" startbutton
  sample_cpu "$pid" "$2"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# Peak resident set in kB of program $2 started in folder $1 under
# /usr/bin/time, once its window titled $3 is shown and the command after it
# has been run with the program's pid and that window.
peak_rss() {
  local folder=$1 program=$2 title=$3 report=$bench_work/time.txt timer pid window
  shift 3
  (cd "$folder" && exec /usr/bin/time -v -o "$report" "$program" >/dev/null 2>&1) &
  timer=$!
  for _ in $(seq 100); do
    pid=$(tr -d ' ' <"/proc/$timer/task/$timer/children" 2>/dev/null || true)
    [[ -n $pid ]] && break
    sleep 0.05
  done
  window=$(wait_for_window "$pid" "^$title\$")
  "$@" "$pid" "$window"
  kill "$pid"
  wait "$timer" 2>/dev/null || true
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$report"
}

# Runs the measures $4 and $5, commands that print a number and are given the
# round's number, in turn for $1 rounds; prints each round under the heads $2
# and $3, then the means and the ratio of the first to the second, named $6.
compare_in_turn() {
  local rounds=$1 first_total=0 second_total=0 round first second
  printf '%-6s %12s %12s\n' round "$2" "$3"
  for round in $(seq "$rounds"); do
    first=$("$4" "$round")
    second=$("$5" "$round")
    printf '%-6s %12s %12s\n' "$round" "$first" "$second"
    first_total=$(awk -v a="$first_total" -v b="$first" 'BEGIN { print a + b }')
    second_total=$(awk -v a="$second_total" -v b="$second" 'BEGIN { print a + b }')
  done
  awk -v f="$first_total" -v s="$second_total" -v r="$rounds" -v name="$6" 'BEGIN {
    printf "%-6s %12.2f %12.2f\nratio %s: %.2f\n", "mean", f / r, s / r, name, (s > 0 ? f / s : 0) }'
}

# Whether the sound server plays a stream, within about ten seconds.
wait_for_music() {
  for _ in $(seq 1000); do
    pactl list sink-inputs 2>/dev/null | grep -q 'Corked: no' && return 0
    sleep 0.01
  done
  echo "no music reached the sound server" >&2
  return 1
}
