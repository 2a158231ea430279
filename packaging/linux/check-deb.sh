#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tries the Debian package as a player would: installs it with apt-get, starts
# the game from the installed launcher as a new user of its own under a
# private X server, checks that the window shows and the music plays from the
# package, then removes the package and checks that the player's best times
# stay. Run by CTest (label install) with the folder in which the package
# check left the package (or one that cpack -G DEB -B FOLDER made):
#   packaging/linux/check-deb.sh FOLDER
# with TESSARINE_PICTURE_FOLDER, the folder beneath the game's working folder
# that the game reads the tutorial pictures from.
# Installing changes the machine, so the check runs only on a machine made for
# the run (CI=true, as continuous integration sets it) and as root, one at a
# time on a machine; it removes the package and the user it made, also those
# that a check killed before its end left. Elsewhere it is skipped (exit
# status 77), and also where tessarine is installed or a user of its name
# exists that it did not make.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
packages=("$(realpath "$1")"/tessarine_*.deb)
user=tessarine-check
mapfile -t pictures <"$root/resources/tutorialpictures.txt"
made_by="the check of the tessarine package"
record=00:01:02:345
skipped=77
if [[ ${CI:-} != true || $(id -u) -ne 0 ]]; then
  echo "skipped: installing a package changes the machine; this runs as root where CI=true"
  exit $skipped
fi
[[ ${#packages[@]} -eq 1 && -f ${packages[0]} ]] || { echo "FAIL: not one package in $1: ${packages[*]}" >&2; exit 1; }
package=${packages[0]}
source "$root/tools/xvfb.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

skip() {
  echo "skipped: $*"
  exit $skipped
}

step() {
  echo "== $*"
}

installed() {
  dpkg-query -W -f='${Status}' tessarine 2>/dev/null | grep -q 'ok installed'
}

# The user made by this check is the mark that the package installed, if
# any, is the check's too: it is made before the package is installed and
# removed after the package.
own_user() {
  [[ $(getent passwd "$user" | cut -d: -f5) == "$made_by" ]]
}

remove_own() {
  if installed; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tessarine >/dev/null
  fi
  userdel --remove "$user" 2>/dev/null || true
}

cleanup() {
  local pid
  for pid in "${game:-}" "${xvfb_pid:-}"; do
    if [[ -n $pid ]]; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  wait 2>/dev/null || true
  if own_user; then
    remove_own
  fi
}

take_the_machine() {
  exec 9>/run/lock/tessarine-check-deb.lock
  flock -w 300 9 || fail "another check of the package held the machine for five minutes"
  if own_user; then
    echo "removing what a check killed before its end left"
    remove_own
  fi
  if installed; then
    skip "tessarine is installed on this machine"
  fi
  if getent passwd "$user" >/dev/null; then
    skip "a user $user exists that this check did not make"
  fi
  trap cleanup EXIT
  useradd --create-home --shell /bin/sh --comment "$made_by" "$user"
  home=$(getent passwd "$user" | cut -d: -f6)
}

install_package() {
  step "installing $package"
  dpkg-deb --field "$package" Package Version Section Depends
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >/dev/null
  local file
  for file in /usr/games/tessarine /usr/libexec/tessarine/tessarine /usr/share/applications/tessarine.desktop \
      /usr/share/icons/hicolor/256x256/apps/tessarine.png /usr/share/tessarine/music/01.mp3 \
      /usr/share/man/man6/tessarine.6.gz /usr/share/doc/tessarine/copyright /usr/share/metainfo/tessarine.metainfo.xml \
      /usr/libexec/tessarine/gstreamer-1.0/libgstcoreelements.so; do
    [[ -e $file ]] || fail "the package did not install $file"
  done
  desktop-file-validate /usr/share/applications/tessarine.desktop || fail "the desktop entry is not valid"
  man -w tessarine >/dev/null || fail "man does not find the manual page"
}

# The player's PATH is Debian's standard one for users, which holds
# /usr/games. Once the game is up, a best time is written as the player, as a
# won game would: the package must leave it alone when it goes.
play_as_new_user() {
  step "starting the game from the launcher as the new user $user"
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
  compgen -G "$home/.cache/tessarine/gstreamer-1.0/registry.*.bin" >/dev/null ||
    fail "GStreamer did not take the game's own plug-ins: no registry in $home/.cache/tessarine/gstreamer-1.0"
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
  [[ -f "$home/.local/share/tessarine/play/$TESSARINE_PICTURE_FOLDER/${pictures[0]}" ]] || fail "the game folder went with the package"
  echo "the player's folder and best time are still there"
}

take_the_machine
install_package
start_xvfb 1280x1024
play_as_new_user
remove_package
echo "check-deb: passed"
