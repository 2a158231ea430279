#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build: its start-up under Wine against a bare fixed 1100 x 900
# Qt window of the same build (bench/barewindow.cpp, with the same compiler,
# Qt and DLLs, from a copy of the program folder), and the sizes of
# the installer and the zip with what they hold.
#  - start-up: milliseconds from exec of wine to the first mapped window of
#    the program, alternating the two so that machine noise cancels, median;
#    one Wine prefix and a persistent wineserver for all rounds, after one
#    unmeasured start of each;
#  - sizes: the installer, the zip, and the program folder by kind.
# Needs a Windows build with its packages (bash tools/setup.sh windows),
# Xvfb, xdotool.
#   bench/windows.sh [rounds]
set -euo pipefail
source "$(dirname "$0")/common.sh"

rounds=${1:-11}
windows_build=${TESSARINE_WINDOWS_BUILD_DIR:-$bench_root/build-windows}
cached() { sed -n "s/^$1:[A-Z]*=//p" "$windows_build/CMakeCache.txt"; }
version=$(cached CMAKE_PROJECT_VERSION)
package=$windows_build/tessarine-$version-win64
closewindow=$windows_build/tests/wine/e2e_closewindow
for file in "$package.exe" "$package.zip" "$closewindow"; do
  [[ -f $file ]] || { echo "no $file: run bash tools/setup.sh windows first" >&2; exit 1; }
done

export WINEPREFIX=$bench_work/prefix HOME=$bench_work/home WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
mkdir -p "$HOME"
trap 'wineserver --kill 2>/dev/null; bench_cleanup' EXIT

# The program folder from the zip, and a copy of it with the bare window.
unpack() {
  (cd "$bench_work" && cmake -E tar xf "$package.zip")
  game_folder=$bench_work/$(basename "$package")
  bare_folder=$bench_work/bare
  cp -r "$game_folder" "$bare_folder"
  local bare
  bare=$(bench_program barewindow "$windows_build")
  cp "$bare.exe" "$bare_folder/"
  mkdir -p "$bench_work/game/play"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Milliseconds from starting program $1 in folder $2 until its window named $3 is mapped; then closes it.
first_window() {
  local program=$1 folder=$2 title=$3 start window='' pid
  start=$(now_ms)
  (cd "$folder" && exec wine "$program" >/dev/null 2>&1) &
  pid=$!
  while [[ -z $window ]]; do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
    kill -0 "$pid" 2>/dev/null || { echo "$program ended before it showed a window" >&2; return 1; }
  done
  echo $(($(now_ms) - start))
  "$closewindow" "$window" >/dev/null
  wait "$pid" || true
}

game_start() { first_window "$game_folder/tessarine.exe" "$bench_work/game/play" Tessarine; }
bare_start() { first_window "$bare_folder/barewindow.exe" "$bench_work" Bare; }

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

mb() { awk -v bytes="$1" 'BEGIN { printf "%.2f MB", bytes / 1e6 }'; }
# The bytes of the files beneath the program folder that the patterns $1 name.
bytes_of() {
  # shellcheck disable=SC2086
  (cd "$game_folder" && find $1 -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
}

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
start_xvfb
unpack
wineboot --init >/dev/null 2>&1
wineserver --wait
wineserver --persistent
game_start >/dev/null
bare_start >/dev/null

: >"$bench_work/game-ms"
: >"$bench_work/bare-ms"
printf '%-6s %10s %10s\n' round "game ms" "bare ms"
for round in $(seq "$rounds"); do
  if ((round % 2)); then
    game_ms=$(game_start)
    bare_ms=$(bare_start)
  else
    bare_ms=$(bare_start)
    game_ms=$(game_start)
  fi
  echo "$game_ms" >>"$bench_work/game-ms"
  echo "$bare_ms" >>"$bench_work/bare-ms"
  printf '%-6s %10s %10s\n' "$round" "$game_ms" "$bare_ms"
done
wineserver --kill

game_median=$(median <"$bench_work/game-ms")
bare_median=$(median <"$bench_work/bare-ms")
echo
awk -v g="$game_median" -v b="$bare_median" 'BEGIN {
  printf "window mapped under Wine (median): game %.0f ms   bare %.0f ms   ratio %.2f\n", g, b, g / b }'
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "installer  $(mb "$(stat -c %s "$package.exe")")"
echo "zip        $(mb "$(stat -c %s "$package.zip")")"
echo "program folder, uncompressed:"
echo "  Qt DLLs and plugins   $(mb "$(bytes_of 'Qt5*.dll platforms styles imageformats mediaservice')")"
echo "  MinGW runtime         $(mb "$(bytes_of 'libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll')")"
echo "  the game              $(mb "$(bytes_of tessarine.exe)")"
echo "  music                 $(mb "$(bytes_of music)")"
echo "  licence texts         $(mb "$(bytes_of licenses)")"
