#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian 12 machine for the game, builds it, and then either starts
# the game (play) or runs every test (test). Installs only what is missing.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TESSARINE_BUILD_DIR:-$root/build}

# What the game needs to build and run.
packages=(
  build-essential cmake
  qtbase5-dev qtbase5-dev-tools qtmultimedia5-dev libqt5multimedia5-plugins
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fonts-wqy-microhei libx11-dev libxcb1-dev
  # The game's face is cut out of WenQuanYi Micro Hei with fontTools (cmake/gameface.cmake).
  python3-fonttools
  # Qt's own factor for one screen, which sizes the windows on a small Wayland output.
  qtbase5-private-dev
)
# What the tests, the benchmarks and the packaging checks add.
test_packages=(
  pkg-config xvfb xauth xdotool x11-utils imagemagick e2fsprogs procps
  # tests/e2e/tst_e2e_density.cpp sets the desktop's Xft.dpi as desktops do, through xrdb.
  x11-xserver-utils
  libxdamage-dev time file dpkg-dev desktop-file-utils
  lintian appstream man-db
  # bench/startup.sh measures the game against the collection's Mines, with a session bus if asked.
  sgt-puzzles dbus-daemon
  # tests/e2e/tst_e2e_deals.cpp stops the time of day for the game.
  libfaketime
  # Each program that plays music gets a sound server of its own, and listens to it.
  pulseaudio pulseaudio-utils
  # bench/firstclick.sh clicks through XTEST; tools/testtracks.sh encodes tracks.
  libxtst-dev lame
  # FFmpeg's, the bad and the ugly plug-ins, as on many a player's machine: there the
  # tests check that the music still goes to mpg123 and no slow video sink is tried.
  gstreamer1.0-libav gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly
  # The accessibility tests: a session bus and an accessibility bus of their
  # own, and a screen reader's client library to read and drive the game.
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # tests/e2e/tst_e2e_wayland.cpp: the game on a Wayland compositor of the test's own (sway,
  # with XWayland), through Qt's Wayland plug-in; keys and clicks through wayvnc, screenshots by grim.
  sway xwayland qtwayland5 wayvnc grim
  # tests/tst_recordrace.cpp holds one game's rename of its record up, as a slow disk would.
  strace
  # tests/e2e/tst_e2e_orca.cpp: the screen reader itself, speaking through
  # speech-dispatcher and eSpeak NG, on a desktop with a window manager.
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox
  # A test that dies of a signal or runs out of time shows where its threads
  # were (tests/crashreport.cpp, cmake/watchedtest.sh).
  gdb
)
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# For the Windows build: what building Qt from Debian's sources takes,
# MinGW-w64, NSIS, and Wine with its 32-bit half (NSIS installers are 32-bit
# programs); under Wine, GStreamer decodes the MP3 files, and the tests draw
# with the Chinese font.
windows_packages=(
  build-essential cmake perl xz-utils dpkg-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis
  wine wine64 wine32:i386 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fonts-wqy-microhei
  # The end-to-end tests of the Windows packages: Linux programs that drive
  # the game under Wine on a private X server; wrestool reads the packages' resources.
  qtbase5-dev libx11-dev xvfb xauth xdotool imagemagick icoutils
  # lnkinfo reads the Start-menu shortcut that the installer makes.
  liblnk-utils
  # zip makes the zip package the same on every build of one commit.
  zip
  # A sound server of the test's own, which Wine plays the game's music to.
  pulseaudio pulseaudio-utils
)

usage() {
  echo "usage: $0 play|test|windows" >&2
  exit 2
}

install_missing() {
  local missing=()
  local package
  local wanted=("${packages[@]}")
  [ $# -eq 0 ] || wanted=("$@")
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  if [[ " ${missing[*]}" == *":i386"* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures folder $2 with the CMake preset $1 (CMakePresets.json), and the
# further options given.
configure() {
  cmake -S "$root" --preset "$1" -B "$2" "${@:3}" >/dev/null
}

build_game() {
  configure game "$build"
  cmake --build "$build" --parallel "$build_jobs" --target tessarine
}

build_all() {
  configure default "$build"
  cmake --build "$build" --parallel "$build_jobs"
}

play() {
  # The game reads its tutorial pictures beneath this folder and keeps its
  # best times in the folder above it.
  cd "$build/game/play"
  exec "$build/tessarine" "$@"
}

# The unit tests and the soak once more, built with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer.
run_sanitized_tests() {
  local sanitized=$build-sanitize
  configure sanitize "$sanitized"
  cmake --build "$sanitized" --parallel "$build_jobs"
  ctest --test-dir "$sanitized" -L 'unit|soak' --output-on-failure --parallel "$test_jobs"
}

# Both passes run whatever the other's result; either failing fails the whole.
run_tests() {
  local sanitized=0 normal=0
  run_sanitized_tests || sanitized=$?
  (cd "$build" && ctest --output-on-failure --parallel "$test_jobs" "$@") || normal=$?
  [ "$sanitized" -eq 0 ] || echo "The sanitizer pass failed." >&2
  [ "$normal" -eq 0 ] || echo "The normal pass failed." >&2
  [ "$sanitized" -eq 0 ] && [ "$normal" -eq 0 ]
}

# Builds Qt for Windows once (tools/windows-qt.sh keeps it in a cache folder),
# cross-builds the game and its tests, and runs the tests under Wine, in a
# Wine prefix that the first test makes afresh in the build folder
# (cmake/wine-run.sh).
windows() {
  local windows_build=${TESSARINE_WINDOWS_BUILD_DIR:-$root/build-windows}
  local qt
  qt=$(bash "$root/tools/windows-qt.sh" | tail -n 1)
  configure windows "$windows_build" -DTESSARINE_QT_PREFIX="$qt"
  cmake --build "$windows_build" --parallel "$build_jobs"
  # The installer and the zip, which the package tests and the Wine tests take.
  cmake --build "$windows_build" --target package_windows
  if [ -d "$windows_build/wine" ]; then
    WINEPREFIX=$windows_build/wine wineserver --kill 2>/dev/null || true
    rm -rf "$windows_build/wine"
  fi
  cd "$windows_build"
  ctest --output-on-failure --parallel "$test_jobs" "$@"
}

[ $# -ge 1 ] || usage
mode=$1
shift
case "$mode" in
  play) install_missing; build_game; play "$@" ;;
  test) packages+=("${test_packages[@]}"); install_missing; build_all; run_tests "$@" ;;
  windows) install_missing "${windows_packages[@]}"; windows "$@" ;;
  *) usage ;;
esac
