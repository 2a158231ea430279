#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Windows packages. The installer asks Windows for no administrator
# rights, and shows the game's icon and version information. The icon holds a
# picture for each size Windows shows it at, the same pictures as the Linux
# desktop icons of those sizes. The program folder in the zip is as a
# player's Windows would load it: the game is a 64-bit GUI program with its
# icon, version information and application manifest;
# every DLL that a shipped executable or DLL imports is shipped or part of
# Windows; every DLL shipped beside the game is imported by something or is
# the music module the game loads, and
# every other DLL lies in a folder Qt loads plugins from; the tracks, Qt's
# licence texts and the note of where its source comes from are there. No
# program or DLL carries debug sections, and all files bear one date.
# Run by CTest (label package):
#   packaging/windows/check-package.sh CMAKE OBJDUMP WINDRES INSTALLER ZIP SOURCE_DIR VERSION DISPLAY_NAME VENDOR COPYRIGHT MODULE TRACK...
# where MODULE is the file name of the music module and each TRACK is a track
# the game plays, both relative to the program folder.
set -euo pipefail

cmake=$1 objdump=$2 windres=$3 installer=$4 zip=$5 source=$6 version=$7 display_name=$8 vendor=$9 copyright=${10} module=${11}
shift 11
tracks=("$@")
export LC_ALL=C.UTF-8

plugin_folders=(platforms styles imageformats mediaservice)

# The DLLs of Windows itself that a Qt 5 program built with MinGW-w64 may
# import; api-ms-win-* and ext-ms-* (API sets) are Windows' too.
windows_dlls=(
  advapi32.dll comdlg32.dll crypt32.dll d3d9.dll d3d11.dll dnsapi.dll dwmapi.dll
  dxgi.dll dxva2.dll evr.dll gdi32.dll imm32.dll iphlpapi.dll kernel32.dll mf.dll
  mfplat.dll mpr.dll msdmo.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll
  secur32.dll setupapi.dll shell32.dll shlwapi.dll user32.dll userenv.dll
  uxtheme.dll version.dll winmm.dll winspool.drv ws2_32.dll wtsapi32.dll
)

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The installer's manifest: it runs with the rights of the player who starts it.
wrestool -x --raw --type=24 "$installer" | grep -q 'level="asInvoker"' \
  || fail "the installer's manifest does not ask to run as the player who starts it"
# And it draws at the monitor's resolution: Windows stretches a wizard that
# does not say so, and blurs it.
wrestool -x --raw --type=24 "$installer" | grep -q '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>' \
  || fail "the installer's manifest does not declare it DPI-aware"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/icons" "$work/icons/frames" "$work/zip"
check_version=$(dirname "$(readlink -f "$0")")/check-version.sh
"$check_version" "$windres" "$installer" "$version" "$display_name" "$vendor" "$copyright" || fail "the installer's version information"

# The icon: a 32-bit picture for each size Windows shows it at, in the game,
# in the installer, and as the Linux desktop icons of the sizes both have.
icon=$source/resources/image/icon.ico
icon_sizes="16 20 24 32 40 48 64 256"
sizes() { # ICO: the sizes of its pictures, from the smallest, each 32-bit
  icotool -l "$1" | awk '$2 == "--index=" NR && $5 == "--bit-depth=32" {
    w = substr($3, 9); h = substr($4, 10); if (w == h) print w; else print "not square" }' | sort -n | tr '\n' ' ' | sed 's/ $//'
}
[[ $(sizes "$icon") == "$icon_sizes" ]] || fail "$icon holds the sizes $(sizes "$icon"), not $icon_sizes"
wrestool -x --type=14 -o "$work/icons/installer.ico" "$installer" || fail "the installer has no icon"
[[ $(sizes "$work/icons/installer.ico") == "$icon_sizes" ]] || fail "the installer's icon holds the sizes $(sizes "$work/icons/installer.ico"), not $icon_sizes"
icotool -x -o "$work/icons/frames" "$icon"
for png in "$work"/icons/frames/*.png; do
  size=$(identify -format %w "$png")
  linux=$source/packaging/linux/icons/${size}x$size/tessarine.png
  [[ -f $linux ]] || continue
  cmp -s <(convert "$png" -depth 8 rgba:-) <(convert "$linux" -depth 8 rgba:-) \
    || fail "the Linux icon of $size pixels is not the picture of that size in $icon"
done
(cd "$work/zip" && "$cmake" -E tar xf "$zip")
top=tessarine-$version-win64
[[ $(ls "$work/zip") == "$top" ]] || { echo "FAIL: the zip holds $(ls "$work/zip" | tr '\n' ' ')instead of the one folder $top"; exit 1; }
folder=$work/zip/$top
cd "$folder"

lower() { tr '[:upper:]' '[:lower:]'; }
is_windows_dll() {
  local name=$1 known
  [[ $name == api-ms-win-* || $name == ext-ms-* ]] && return 0
  for known in "${windows_dlls[@]}"; do
    [[ $name == "$known" ]] && return 0
  done
  return 1
}

# The program itself.
[[ -f tessarine.exe ]] || { echo "FAIL: no tessarine.exe in $top"; exit 1; }
headers=$("$objdump" -p tessarine.exe)
grep -q 'file format pei-x86-64' <<<"$headers" || fail "tessarine.exe is no 64-bit Windows program"
grep -qP '^Subsystem\s+00000002\s+\(Windows GUI\)' <<<"$headers" || fail "tessarine.exe is not a GUI program"

# Its icon is resources/image/icon.ico, picture for picture: the icon's
# directory entry n (16 bytes each, after a 6-byte header) gives the size and
# the place in the file of picture n, which is the game's icon resource n.
count=$(od -An -tu2 -j4 -N2 "$icon" | tr -d ' ')
[[ $(wrestool -l --type=3 tessarine.exe | wc -l) == "$count" ]] || fail "tessarine.exe does not hold the $count pictures of $icon"
for ((n = 1; n <= count; n++)); do
  read -r bytes offset < <(od -An -tu4 -j$((6 + 16 * (n - 1) + 8)) -N8 "$icon")
  cmp -s <(wrestool -x --raw --type=3 --name=$n tessarine.exe) <(tail -c +$((offset + 1)) "$icon" | head -c "$bytes") \
    || fail "picture $n of tessarine.exe's icon is not picture $n of $icon"
done

# Its version information, and its manifest: the Windows versions it is made
# for (7, 8, 8.1, 10 and 11), the common controls of version 6, the rights of
# the player who starts it, and the DPI awareness that Qt 5.15 sets when it
# starts: per monitor from Windows 8.1 on, of the system before.
"$check_version" "$windres" tessarine.exe "$version" "$display_name" "$vendor" "$copyright" || fail "the version information of tessarine.exe"
manifest=$(wrestool -x --raw --type=24 --name=1 tessarine.exe | tr -s ' \n' ' ') || true
[[ -n $manifest ]] || fail "tessarine.exe has no application manifest"
has() { grep -qF -- "$1" <<<"$manifest" || fail "the manifest of tessarine.exe has no $1"; }
has '<assemblyIdentity type="win32" name="Tessarine" version="'"$version"'.0" processorArchitecture="amd64"/>'
for os in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
          1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
  has "<supportedOS Id=\"{$os}\"/>"
done
has 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'
has '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'
has '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>'
has '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitor</dpiAwareness>'

# The packages are lean and made the same way each time: no program or DLL
# carries debug sections, and every file bears one date, that of the commit.
dates=$(find . -type f -printf '%T@\n' | sort -u)
[[ $(wc -l <<<"$dates") == 1 ]] || fail "the files of the zip bear $(wc -l <<<"$dates") different dates"

# Every executable and DLL: 64-bit, and everything it imports is at hand:
# Windows finds a DLL that a program or a plugin imports beside the program.
mapfile -t binaries < <(find . -type f \( -iname '*.exe' -o -iname '*.dll' \) | sed 's|^\./||' | sort)
declare -A beside imported
for binary in "${binaries[@]}"; do
  [[ $binary == *.[dD][lL][lL] && $binary != */* ]] && beside[$(lower <<<"$binary")]=$binary
done
for binary in "${binaries[@]}"; do
  dump=$("$objdump" -p "$binary")
  grep -q 'file format pei-x86-64' <<<"$dump" || fail "$binary is no 64-bit Windows file"
  ! grep -q ' \.debug_' <<<"$("$objdump" -h "$binary")" || fail "$binary carries debug sections"
  while read -r dll; do
    dll=$(lower <<<"$dll")
    imported[$dll]=1
    [[ -n ${beside[$dll]:-} ]] || is_windows_dll "$dll" || fail "$binary imports $dll, which is neither shipped nor part of Windows"
  done < <(sed -n 's/^\s*DLL Name: //p' <<<"$dump")
done

# Every shipped DLL is loaded: beside the game because something imports it,
# or because the game loads it, in a plugin folder because Qt loads its plugins
# from there.
[[ -f $module ]] || fail "no music module $module beside the game"
imported[$(lower <<<"$module")]=1
for binary in "${binaries[@]}"; do
  [[ $binary == *.[dD][lL][lL] ]] || continue
  case $binary in
    */*)
      folder=${binary%%/*}
      [[ " ${plugin_folders[*]} " == *" $folder "* && $binary == "$folder/$(basename "$binary")" ]] \
        || fail "$binary lies in no folder Qt loads plugins from"
      ;;
    *) [[ -n ${imported[$(lower <<<"$binary")]:-} ]] || fail "$binary is shipped, but nothing imports it" ;;
  esac
done

# The music and the licence texts.
for track in "${tracks[@]}"; do
  cmp -s "$track" "$source/resources/music/$(basename "$track")" || fail "$track is not the shipped track"
done
for licence in LICENSE.LGPL3 LICENSE.GPL2 LICENSE.GPL3 LICENSE.GPL3-EXCEPT; do
  [[ -n $(find licenses/Qt -name "$licence" 2>/dev/null) ]] || fail "Qt's $licence is not shipped"
done
for package in qtbase-opensource-src qtmultimedia-opensource-src; do
  grep -qF "apt-get source $package=" licenses/Qt/QT-SOURCE.txt 2>/dev/null || fail "no note says where Qt's $package comes from"
done

echo "${#binaries[@]} executables and DLLs, ${#tracks[@]} tracks checked in $top"
if ((failures > 0)); then
  echo "$failures failures"
  exit 1
fi
