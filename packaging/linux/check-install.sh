#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build beneath a scratch prefix, not the one it was configured
# with, and plays the part of a new player: the installed launcher must set up
# the player's game folder, start the game there with the music installed
# beside it, pass its arguments and exit code through, and survive two
# launchers started at once. A DESTDIR staging tree must play its own music
# too. Run by CTest (label install):
#   packaging/linux/check-install.sh CMAKE BUILD_DIR CONFIGURED_PREFIX LAUNCHER PROGRAM TUTORIAL_DIR DESKTOP_ENTRY FIRST_TRACK PICTURE...
# where LAUNCHER to DESKTOP_ENTRY are paths beneath the prefix,
# FIRST_TRACK is the installed game's first track: a path relative to its
# program's folder, or an absolute path of the user's choice, and the
# PICTUREs are the names of the tutorial pictures; TESSARINE_PICTURE_FOLDER is
# the folder beneath the game's working folder that the game reads them from.
set -euo pipefail

cmake=$1 build=$2 configured=$3 launcher_path=$4 program_path=$5 tutorial_path=$6 entry_path=$7 first_track=$8
shift 8
pictures=("$@")
work=$(mktemp -d)
pids=()
source "$(dirname "$0")/../../tools/xvfb.sh"

cleanup() {
  local pid
  for pid in "${pids[@]}" "${xvfb_pid:-}"; do
    if [[ -n $pid ]]; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Sets the paths of the installed tree beneath prefix $1.
use_tree() {
  prefix=$1
  launcher=$prefix/$launcher_path
  program=$prefix/$program_path
  tutorial=$prefix/$tutorial_path
  entry=$prefix/$entry_path
  case $first_track in
    /*) track=$first_track ;;
    *) track=$(realpath -m "$(dirname "$program")/$first_track") ;;
  esac
}

install_tree() {
  local scratch=$work/elsewhere
  [[ $scratch != "$configured" ]] || fail "the scratch prefix is the configured one"
  "$cmake" --install "$build" --prefix "$scratch" >/dev/null
  use_tree "$scratch"
  [[ -x $program && -x $launcher ]] || fail "nothing installed beneath $scratch"
  grep -qxF "Exec=$launcher" "$entry" || fail "the desktop entry does not run $launcher"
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
    cmp -s "$tutorial/$picture" "$folder/play/$TESSARINE_PICTURE_FOLDER/$picture" ||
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
  for _ in $(seq 200); do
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
  echo "first start beneath $prefix: folder made in \$HOME/.local/share/tessarine, game up with $track open"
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

# A DESTDIR staging tree holds the configured prefix beneath the stage; its
# game plays the staged music, and its desktop entry names the configured path.
staged_start() {
  local stage=$work/stage data=$work/staged pid
  DESTDIR=$stage "$cmake" --install "$build" >/dev/null
  use_tree "$stage$configured"
  grep -qxF "Exec=$configured/$launcher_path" "$entry" || fail "the staged desktop entry does not run $configured/$launcher_path"
  launch XDG_DATA_HOME="$data"
  pid=${pids[0]}
  expect_window "$pid"
  expect_running_game "$pid" "$data"
  expect_music_open "$pid"
  stop_games
  echo "staged beneath $stage: game up with $track open"
}

# The game started by launcher $1, once it runs: the child that runs the
# program (before it, the launcher runs helpers of its own).
game_of() {
  local child
  for _ in $(seq 200); do
    [[ $(readlink "/proc/$1/exe") != "$program" ]] || fail "launcher $1 started the game in the player's folder"
    for child in $(ps -o pid= --ppid "$1"); do
      [[ $(readlink "/proc/$child/exe") == "$program" ]] && { echo "$child"; return; }
    done
    sleep 0.05
  done
  fail "launcher $1 started no game"
}

# Starts the launcher with the environment VARIABLE=VALUE ... given, through
# the command in the array launch_with (if any), where the player's folder
# cannot be made, and TMPDIR set to tmpdir: the game must come up all the same
# in a temporary folder of its own beneath temporary_parent, and the launcher
# must say why.
# $1 names the case. Sets launcher_pid, game and private (the folder).
start_private() {
  local case=$1 cwd
  shift
  env "$@" TMPDIR="$tmpdir" "${launch_with[@]}" "$launcher" >/dev/null 2>"$work/said" &
  launcher_pid=$!
  pids+=("$launcher_pid")
  game=$(game_of "$launcher_pid")
  pids+=("$game")
  expect_window "$game"
  cwd=$(readlink "/proc/$game/cwd")
  [[ $cwd == "$temporary_parent"/tessarine.*/play ]] || fail "$case: the game runs in $cwd, not in a temporary folder"
  private=${cwd%/play}
  [[ -f "$cwd/$TESSARINE_PICTURE_FOLDER/${pictures[0]}" ]] || fail "$case: the temporary folder lacks the tutorial pictures"
  grep -q 'temporary folder' "$work/said" || fail "$case: the launcher did not say why it plays in a temporary folder"
}

# The launcher ends as the game does, with its status, and the temporary
# folder goes with it.
expect_private_folder() {
  local case=$1 status=0
  start_private "$@"
  kill "$game"
  wait "$launcher_pid" || status=$?
  pids=()
  [[ $status -eq 143 ]] || fail "$case: the launcher ended with $status, not the game's 143"
  [[ ! -e $private ]] || fail "$case: the temporary folder $private outlived the game"
  echo "$case: game up in a temporary folder; the launcher said:"
  grep -E '^(tessarine|mkdir): ' "$work/said" | sed 's/^/  /'
}

# TERM to the launcher alone, during the game: the game plays on, and once it
# ends (here killed, its status 137) the launcher ends with TERM's status 143
# and takes the temporary folder with it.
expect_terminated_launcher() {
  local case=$1 status=0
  start_private "$@"
  kill -TERM "$launcher_pid"
  expect_window "$game"
  kill -KILL "$game"
  wait "$launcher_pid" || status=$?
  pids=()
  [[ $status -eq 143 ]] || fail "$case: the launcher ended with $status, not TERM's 143"
  [[ ! -e $private ]] || fail "$case: the temporary folder $private outlived the game"
  echo "$case: the launcher ended with 143 once the game had, its temporary folder gone"
}

# Sets launch_with to start the launcher in a mount namespace of its own where
# folder $1 is mounted read-only: permission bits would not stop root.
read_only_launch() {
  local as=()
  [[ $(id -u) -eq 0 ]] || as=(--map-root-user)
  launch_with=(unshare "${as[@]}" --mount sh -c 'mount --bind -o ro "$0" "$0" && exec "$@"' "$1")
  "${launch_with[@]}" sh -c '! mkdir "$0/probe" 2>/dev/null' "$1" ||
    fail "folder $1 cannot be mounted read-only in a mount namespace here"
}

folder_faults() {
  local home=$work/readonly-home file=$work/not-a-folder made=$work/made-home
  mkdir -p "$work/tmp"
  launch_with=()
  tmpdir=$work/tmp temporary_parent=$work/tmp
  expect_private_folder "no HOME" -u HOME -u XDG_DATA_HOME
  expect_terminated_launcher "TERM to the launcher" -u HOME -u XDG_DATA_HOME
  (cd "$work" && expect_private_folder "relative HOME" -u XDG_DATA_HOME HOME=relative-home)
  [[ ! -e $work/relative-home ]] || fail "a relative HOME was used"
  printf 'kept\n' >"$file"
  expect_private_folder "XDG_DATA_HOME naming a file" XDG_DATA_HOME="$file"
  [[ $(cat "$file") == kept ]] || fail "the file XDG_DATA_HOME names was touched"
  tmpdir=$work/missing temporary_parent=/tmp
  expect_private_folder "no HOME, TMPDIR naming no folder" -u HOME -u XDG_DATA_HOME
  grep -q 'using /tmp' "$work/said" || fail "the launcher did not say it falls back to /tmp"
  tmpdir=$file
  expect_private_folder "no HOME, TMPDIR naming a file" -u HOME -u XDG_DATA_HOME
  tmpdir=$work/tmp temporary_parent=$work/tmp
  mkdir -p "$home"
  read_only_launch "$home"
  expect_private_folder "read-only HOME" -u XDG_DATA_HOME HOME="$home"
  launch_with=()
  [[ -z $(ls -A "$home") ]] || fail "something was made in the read-only HOME"
  # A HOME that holds the game folder from before, and is read-only now.
  mkdir -p "$made/.local/share/tessarine/play/$TESSARINE_PICTURE_FOLDER"
  for picture in "${pictures[@]}"; do
    cp "$tutorial/$picture" "$made/.local/share/tessarine/play/$TESSARINE_PICTURE_FOLDER/"
  done
  printf %s 00:01:02:345 >"$made/.local/share/tessarine/record.txt"
  read_only_launch "$made"
  expect_private_folder "read-only HOME holding the game folder" -u XDG_DATA_HOME HOME="$made"
  launch_with=()
  grep -q "cannot write to the folder $made/.local/share/tessarine" "$work/said" ||
    fail "the launcher did not say it cannot write to the game folder"
  [[ $(cat "$made/.local/share/tessarine/record.txt") == 00:01:02:345 ]] || fail "the best time in the read-only HOME changed"
}

install_tree
start_xvfb 1280x1024
first_start
two_at_once
arguments_and_status
staged_start
folder_faults
