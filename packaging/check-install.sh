#!/usr/bin/env bash
# Installs a build into a scratch tree and plays the part of a new player: the
# installed launcher must set up the player's game folder, start the game
# there with the installed music, pass its arguments and exit code through,
# and survive two launchers started at once. Run by CTest (label install):
#   packaging/check-install.sh CMAKE BUILD_DIR PREFIX LAUNCHER PROGRAM TUTORIAL_DIR FIRST_TRACK
# where the last four are the installed paths the build was configured with.
set -euo pipefail

# The installed game opens its music at absolute paths under the install
# prefix. In a mount namespace of its own the scratch tree is laid over that
# prefix, so the installed files are seen where they belong and nothing
# outside this script sees them.
if [[ -z ${TESSARINE_CHECK_NAMESPACE:-} ]]; then
  export TESSARINE_CHECK_NAMESPACE=1
  for namespace in "--mount" "--user --map-root-user --mount"; do
    # shellcheck disable=SC2086
    unshare $namespace true 2>/dev/null && exec unshare $namespace "$0" "$@"
  done
  echo "SKIP: this machine gives no mount namespace"
  exit 77
fi

cmake=$1 build=$2 prefix=$3 launcher=$4 program=$5 tutorial=$6 track=$7
pictures=(37.png '38 .png' 图片2.png)
work=$(mktemp -d)
pids=()

cleanup() {
  local pid
  for pid in "${pids[@]}" "${xvfb:-}"; do
    if [[ -n $pid ]]; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  wait 2>/dev/null || true
  # The overlay goes with the namespace, when this script ends.
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

install_scratch_tree() {
  local stage=$work/stage
  DESTDIR=$stage "$cmake" --install "$build" >/dev/null
  local overlaid=$prefix
  while [[ ! -d $overlaid ]]; do
    overlaid=$(dirname "$overlaid")
  done
  [[ $overlaid != / ]] || { echo "SKIP: no folder of $prefix exists to lay the tree over"; exit 77; }
  mount -t overlay tessarine-check -o "lowerdir=$stage$overlaid:$overlaid" "$overlaid"
}

start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.05
  done
  [[ -s $work/display ]] || fail "Xvfb did not start"
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
}

# Starts the launcher in the background with the environment VARIABLE=VALUE
# ... given; the game's pid is added to pids, as the launcher becomes the game.
launch() {
  env "$@" "$launcher" >/dev/null 2>&1 &
  pids+=("$!")
}

# The game window of process $1 must appear within 20 seconds.
expect_window() {
  timeout 20 xdotool search --sync --onlyvisible --pid "$1" --name '^Tessarine$' >/dev/null ||
    fail "no game window from process $1"
}

expect_folder() {
  local folder=$1/tessarine picture
  for picture in "${pictures[@]}"; do
    cmp -s "$tutorial/$picture" "$folder/play/C:/Users/yxo/Desktop/$picture" ||
      fail "$folder/play lacks the tutorial picture $picture"
  done
  [[ -z $(find "$folder" -name '.tessarine.*') ]] || fail "set-up left temporary files in $folder"
}

expect_running_game() {
  local pid=$1 folder=$2/tessarine/play
  [[ $(readlink "/proc/$pid/exe") == "$program" ]] || fail "the launcher did not start $program"
  [[ $(readlink "/proc/$pid/cwd") == "$folder" ]] || fail "the game does not run in $folder"
}

# GStreamer opens the first track shortly after the window shows.
expect_music_open() {
  local pid=$1 fd
  for _ in $(seq 100); do
    for fd in /proc/"$pid"/fd/*; do
      [[ $(readlink "$fd" 2>/dev/null) == "$track" ]] && return 0
    done
    sleep 0.05
  done
  fail "the game does not play $track"
}

stop_games() {
  kill "${pids[@]}"
  wait "${pids[@]}" 2>/dev/null || true
  pids=()
}

first_start() {
  local data=$work/home/.local/share pid
  mkdir -p "$work/home"
  launch -u XDG_DATA_HOME HOME="$work/home"
  pid=${pids[0]}
  expect_window "$pid"
  expect_folder "$data"
  expect_running_game "$pid" "$data"
  expect_music_open "$pid"
  stop_games
  echo "first start: folder made in \$HOME/.local/share/tessarine, game up with $track open"
}

two_at_once() {
  local data=$work/data record=00:01:02:345 first second
  mkdir -p "$data/tessarine"
  printf %s "$record" >"$data/tessarine/record.txt"
  launch XDG_DATA_HOME="$data"
  launch XDG_DATA_HOME="$data"
  first=${pids[0]} second=${pids[1]}
  expect_window "$first"
  expect_window "$second"
  expect_folder "$data"
  expect_running_game "$first" "$data"
  expect_running_game "$second" "$data"
  [[ $(cat "$data/tessarine/record.txt") == "$record" ]] || fail "the best time was touched"
  stop_games
  echo "two at once: both games up, folder and best time intact"
}

# Qt stops at once on an unknown platform, with abort's status 134.
arguments_and_status() {
  local status=0
  ulimit -c 0
  { XDG_DATA_HOME=$work/data "$launcher" -platform no-such-platform; } >/dev/null 2>&1 || status=$?
  [[ $status -eq 134 ]] || fail "the launcher ended with $status, not the game's 134"
  echo "arguments and exit status passed through"
}

install_scratch_tree
start_xvfb
first_start
two_at_once
arguments_and_status
