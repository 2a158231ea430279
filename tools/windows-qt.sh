#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt 5.15 for 64-bit Windows with MinGW-w64 from Debian's own source
# packages, once per machine, into a cache folder outside the checkout, and
# prints the folder (the Qt prefix) as its last line. Reused while the Qt
# version and the build options stay the same; a changed option set builds a
# new prefix beside the old one.
#
#   TESSARINE_WINDOWS_CACHE      the cache folder (default ~/.cache/tessarine-windows)
#   CMAKE_BUILD_PARALLEL_LEVEL   parallel compile jobs (default: the number of cores)
#
# Needs the MinGW-w64 compilers and dpkg-dev (tools/setup.sh windows installs them).
set -euo pipefail

qt_version=5.15.8
cache=${TESSARINE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessarine-windows}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# What the game uses: Core, Gui, Widgets, Network (for Multimedia), Test, the
# windows and offscreen platforms, the Windows Vista style, the JPEG and ICO
# image formats, and Concurrent (for the DirectShow plugin). Everything else
# that takes build time is left out. Optimised for size: it takes a quarter
# off the DLLs the packages ship.
qtbase_options=(
  -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
  -release -optimize-size -opensource -confirm-license
  -nomake examples -nomake tests -no-compile-examples
  -no-opengl -no-dbus -no-icu -no-vulkan -no-direct2d
  -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz
  -no-gif -no-openssl -no-feature-bearermanagement -no-feature-tuiotouch
  -no-sql-sqlite -no-sql-odbc -no-feature-sql
  -no-feature-xml -no-feature-printer
  -no-feature-tabletevent
)
# The DirectShow media service and the Windows audio plugin, not the
# Media Foundation and WASAPI ones.
qtmultimedia_options=(-no-feature-wmf -no-feature-wasapi)
# Bump when the recipe below changes in a way that alters the result.
recipe=1

key=$(printf '%s\n' "$qt_version" "$recipe" "${qtbase_options[@]}" -- "${qtmultimedia_options[@]}" | sha256sum | cut -c1-12)
prefix=$cache/qt-$qt_version-$key
work=$cache/work-$qt_version-$key
log=$cache/qt-$qt_version-$key.log
start=$SECONDS

say() {
  local elapsed=$((SECONDS - start))
  printf '[qt %d:%02d] %s\n' $((elapsed / 60)) $((elapsed % 60)) "$*" >&2
}

# Runs one build step with its output in the log, printing a progress line
# every 30 seconds; on failure prints the end of the log.
step() {
  local name=$1
  shift
  say "$name"
  echo "=== $name: $*" >>"$log"
  "$@" >>"$log" 2>&1 &
  local pid=$!
  while ! wait_for "$pid" 30; do
    say "$name ($(find "$work" -name '*.o' | wc -l) objects)"
  done
  if ! wait "$pid"; then
    say "$name failed; its errors and the end of $log:"
    grep -m 10 -E 'error:|Error [0-9]+|ERROR' "$log" >&2 || true
    tail -n 15 "$log" >&2
    exit 1
  fi
}

# Returns 0 once the process has ended, 1 if it still runs after the seconds.
wait_for() {
  local pid=$1 seconds=$2
  local i
  for ((i = 0; i < seconds; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 1
  done
  kill -0 "$pid" 2>/dev/null && return 1 || return 0
}

# apt-get with a state of its own in the cache, whose one source is a deb-src
# twin of the machine's first Debian apt source: fetching the Qt sources
# changes nothing in the machine's apt set-up.
private_apt() {
  local tool=$1
  shift
  "$tool" -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$cache/apt/sources" \
          -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt/cache" \
          -o Debug::NoLocking=1 -o APT::Sandbox::User=root -qq "$@"
}

write_source_entry() {
  mkdir -p "$cache/apt/sources" "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial"
  local list=/etc/apt/sources.list deb822=/etc/apt/sources.list.d/debian.sources
  if [ -f "$deb822" ]; then
    # The first stanza, as source packages.
    awk 'BEGIN { RS = ""; ORS = "\n\n" } NR == 1 { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$deb822" >"$cache/apt/sources/qt.sources"
  elif [ -f "$list" ] && grep -q '^deb ' "$list"; then
    grep -m1 '^deb ' "$list" | sed 's/^deb /deb-src /' >"$cache/apt/sources/qt.list"
  else
    say "no Debian apt source entry found in $deb822 or $list"
    exit 1
  fi
}

# Unpacks the Debian source package into $work/<package>, with its patches.
fetch_source() {
  local package=$1
  local sources=$cache/sources
  mkdir -p "$sources"
  if ! ls "$sources/${package}_$qt_version"*.dsc >/dev/null 2>&1; then
    (cd "$sources" && private_apt apt-get source --download-only "$package=$(source_version "$package")")
  fi
  rm -rf "$work/$package"
  dpkg-source --no-check -x "$(ls "$sources/${package}_$qt_version"*.dsc | tail -n1)" "$work/$package" >>"$log" 2>&1
}

source_version() {
  private_apt apt-cache showsrc "$1" | awk -v want="$qt_version" '
    /^Version:/ { v = $2; if (index(v, want) == 1 && v > best) best = v }
    END { if (best == "") exit 1; print best }'
}

# The licence texts and the origin of the sources, for shipping with the DLLs.
copy_licences() {
  local package dir
  mkdir -p "$prefix/licenses"
  for package in qtbase-opensource-src qtmultimedia-opensource-src; do
    dir=$prefix/licenses/$package
    mkdir -p "$dir"
    cp "$work/$package"/LICENSE.* "$dir/"
    [ -f "$work/$package/LGPL_EXCEPTION.txt" ] && cp "$work/$package/LGPL_EXCEPTION.txt" "$dir/"
    cp "$work/$package/debian/copyright" "$dir/copyright"
  done
  ls "$cache/sources"/*.dsc | xargs -n1 basename >"$prefix/licenses/SOURCES"
  {
    echo "qtbase: configure -prefix <prefix> ${qtbase_options[*]}"
    echo "qtmultimedia: qmake qtmultimedia.pro -- ${qtmultimedia_options[*]}"
  } >"$prefix/licenses/CONFIGURE"
}

build() {
  rm -rf "$prefix" "$work"
  mkdir -p "$work"
  : >"$log"
  if ! ls "$cache/sources/"*.dsc >/dev/null 2>&1 || [ "$(ls "$cache/sources/"*.dsc | wc -l)" -lt 2 ]; then
    say "fetching the Debian sources of Qt $qt_version"
    write_source_entry
    private_apt apt-get update
  fi
  fetch_source qtbase-opensource-src
  fetch_source qtmultimedia-opensource-src

  mkdir -p "$work/qtbase" "$work/qtmultimedia"
  cd "$work/qtbase"
  MAKEFLAGS=-j$jobs step "qtbase: configuring" \
    "$work/qtbase-opensource-src/configure" -prefix "$prefix" "${qtbase_options[@]}"
  step "qtbase: building" make -j"$jobs"
  step "qtbase: installing" make install
  cd "$work/qtmultimedia"
  step "qtmultimedia: configuring" \
    "$prefix/bin/qmake" "$work/qtmultimedia-opensource-src/qtmultimedia.pro" -- "${qtmultimedia_options[@]}"
  step "qtmultimedia: building" make -j"$jobs"
  step "qtmultimedia: installing" make install
  copy_licences
  touch "$prefix/.complete"
  cd "$cache"
  rm -rf "$work"
  say "Qt $qt_version for Windows is in $prefix"
}

mkdir -p "$cache"
exec 9>"$cache/qt-$qt_version-$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  say "reusing $prefix"
else
  say "building Qt $qt_version for Windows with $jobs jobs (log: $log)"
  build
fi
echo "$prefix"
