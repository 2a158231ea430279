#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package and tries it as a player would: installs it with
# apt-get, starts the game from the installed launcher as a new user of its
# own under a private X server, checks that the window shows and the music
# plays from the package, then removes the package and checks that the
# player's best times stay. Run as root (or it calls sudo) on a machine
# without tessarine installed; it removes the package and the user it made.
# Needs dpkg-dev, file, desktop-file-utils, xvfb and xdotool.
#   packaging/linux/check-deb.sh [BUILD_DIR]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$(mktemp -d)}
user=tessarine-check
mapfile -t pictures <"$root/resources/tutorialpictures.txt"
record=00:01:02:345
if [[ $(id -u) -ne 0 ]]; then
  exec sudo "$0" "$@"
fi

cleanup() {
  local pid
  for pid in "${game:-}" "${xvfb:-}"; do
    if [[ -n $pid ]]; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  wait 2>/dev/null || true
  if id "$user" >/dev/null 2>&1; then
    userdel --remove "$user" 2>/dev/null || true
  fi
  if dpkg-query -W -f='${Status}' tessarine 2>/dev/null | grep -q 'ok installed'; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tessarine >/dev/null
  fi
  rm -f "${display_file:-}"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

step() {
  echo "== $*"
}

build_package() {
  step "building the package in $build"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --parallel "$(nproc)" >/dev/null
  (cd "$build" && cpack -G DEB >/dev/null 2>&1)
  package=$(ls -t "$build"/tessarine_*.deb | head -n 1)
  dpkg-deb --field "$package" Package Version Section Depends
}

install_package() {
  step "installing $package"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >/dev/null
  local file
  for file in /usr/games/tessarine /usr/libexec/tessarine/tessarine /usr/share/applications/tessarine.desktop \
      /usr/share/icons/hicolor/256x256/apps/tessarine.png /usr/share/tessarine/music/01.mp3 \
      /usr/share/man/man6/tessarine.6.gz /usr/share/doc/tessarine/copyright /usr/share/metainfo/tessarine.metainfo.xml; do
    [[ -e $file ]] || fail "the package did not install $file"
  done
  desktop-file-validate /usr/share/applications/tessarine.desktop || fail "the desktop entry is not valid"
  man -w tessarine >/dev/null || fail "man does not find the manual page"
}

start_xvfb() {
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [[ -s $display_file ]] && break
    sleep 0.05
  done
  [[ -s $display_file ]] || fail "Xvfb did not start"
  DISPLAY=":$(head -n 1 "$display_file")"
  export DISPLAY
}

# The player's PATH is Debian's standard one for users, which holds
# /usr/games. Once the game is up, a best time is written as the player, as a
# won game would: the package must leave it alone when it goes.
play_as_new_user() {
  step "starting the game from the launcher as the new user $user"
  useradd --create-home --shell /bin/sh "$user"
  home=$(getent passwd "$user" | cut -d: -f6)
  # setpriv becomes the player without a process of its own in between, so
  # that $! is the game once the launcher has replaced itself with it.
  setpriv --reuid="$user" --regid="$user" --init-groups \
    env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games DISPLAY="$DISPLAY" LANG=C.UTF-8 tessarine >/dev/null 2>&1 &
  game=$!
  timeout 20 xdotool search --sync --onlyvisible --pid "$game" --name '^Tessarine$' >/dev/null ||
    fail "no game window"
  [[ $(readlink "/proc/$game/cwd") == "$home/.local/share/tessarine/play" ]] ||
    fail "the game does not run in the player's folder"
  expect_music_open
  setpriv --reuid="$user" --regid="$user" --init-groups \
    sh -c "printf %s $record >'$home/.local/share/tessarine/record.txt'"
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=
}

expect_music_open() {
  local fd
  for _ in $(seq 100); do
    for fd in /proc/"$game"/fd/*; do
      [[ $(readlink "$fd" 2>/dev/null) == /usr/share/tessarine/music/01.mp3 ]] && {
        echo "window shown, /usr/share/tessarine/music/01.mp3 open"
        return 0
      }
    done
    sleep 0.05
  done
  fail "the game does not play /usr/share/tessarine/music/01.mp3"
}

remove_package() {
  step "removing the package"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tessarine >/dev/null
  [[ ! -e /usr/games/tessarine ]] || fail "the launcher is still installed"
  [[ $(cat "$home/.local/share/tessarine/record.txt") == "$record" ]] || fail "the best time went with the package"
  [[ -f "$home/.local/share/tessarine/play/C:/Users/yxo/Desktop/${pictures[0]}" ]] || fail "the game folder went with the package"
  echo "the player's folder and best time are still there"
}

if dpkg-query -W -f='${Status}' tessarine 2>/dev/null | grep -q 'ok installed'; then
  echo "tessarine is installed already; remove it before the check" >&2
  exit 1
fi
if id "$user" >/dev/null 2>&1; then
  echo "a user $user exists already; remove it before the check" >&2
  exit 1
fi
trap cleanup EXIT
build_package
install_package
start_xvfb
play_as_new_user
remove_package
echo "check-deb: passed"
