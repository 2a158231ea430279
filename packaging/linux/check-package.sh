#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package of a build into a scratch folder and puts it to
# Debian's own checks: lintian (no error, no warning), the AppStream validator
# (no error, no warning but the one of the component id), the desktop entry
# validator and the manual page render (no warning from man or groff). Also
# checks the layout and control fields, that the compressed files are
# compressed as gzip -9n makes them, and that the project, the changelog, the
# AppStream release and the manual page agree on the version. Run by CTest (label
# install):
#   packaging/linux/check-package.sh CPACK BUILD_DIR VERSION CHANGELOG MUSIC FOLDER
# MUSIC is "shipped" when the build plays the shipped tracks, which the package
# then carries, and "none" when it plays tracks of the builder's choice where
# they lie. The package is left in FOLDER, made afresh, for the check of
# installing it (check-deb.sh).
set -euo pipefail

cpack=$1 build=$2 version=$3 changelog=$4 music=$5 output=$6
work=$(mktemp -d)
failures=0
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

build_package() {
  rm -rf "$output"
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$output" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
  }
  rm -rf "$output/_CPack_Packages"
  package=$(ls "$output"/tessarine_*.deb)
  root=$work/root
  dpkg-deb -x "$package" "$root"
  echo "built $(basename "$package")"
}

expect_field() {
  local value
  value=$(dpkg-deb --field "$package" "$1")
  [[ $value == "$2" ]] || fail "the field $1 is '$value', not '$2'"
}

control_fields() {
  expect_field Package tessarine
  expect_field Version "$version"
  expect_field Section games
  expect_field Priority optional
  expect_field Maintainer "Tessarine developers <tessarine@example.org>"
  expect_field Recommends qtwayland5
  local description
  description=$(dpkg-deb --field "$package" Description)
  [[ $(head -n 1 <<<"$description") == "puzzle of black and white squares" ]] || fail "the synopsis is '$(head -n 1 <<<"$description")'"
  [[ $(wc -l <<<"$description") -ge 4 ]] || fail "the long description is missing"
  echo "control fields: complete"
}

layout() {
  local file
  for file in usr/games/tessarine usr/libexec/tessarine/tessarine \
      usr/share/applications/tessarine.desktop usr/share/metainfo/tessarine.metainfo.xml \
      usr/share/man/man6/tessarine.6.gz usr/share/doc/tessarine/copyright usr/share/doc/tessarine/changelog.gz; do
    [[ -f $root/$file ]] || fail "the package lacks /$file"
  done
  [[ -z $(find "$root" -path "$root/usr/bin*" -print -quit) ]] || fail "the package has /usr/bin"
  local track
  if [[ $music == shipped ]]; then
    while read -r track; do
      [[ -f $root/usr/share/tessarine/music/$track ]] || fail "the package lacks the shipped track $track"
    done <"$(dirname "${BASH_SOURCE[0]}")/../../resources/music.txt"
  elif [[ -e $root/usr/share/tessarine/music ]]; then
    fail "the package carries music although the game plays tracks of the builder's choice"
  fi
  grep -qxF "Exec=/usr/games/tessarine" "$root/usr/share/applications/tessarine.desktop" ||
    fail "the desktop entry does not run /usr/games/tessarine"
  grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$root/usr/share/doc/tessarine/copyright" || fail "the copyright file is not in the machine-readable format"
  echo "layout: the command in /usr/games, documents in /usr/share/doc/tessarine"
}

# gzip -9n: maximum compression (extra flags 2), no file name, time stamp 0.
expect_gzip_9n() {
  local header
  header=$(od -An -tx1 -N10 "$1" 2>/dev/null | tr -d ' \n' || true)
  [[ ${header:0:6} == 1f8b08 && ${header:6:2} == 00 && ${header:8:8} == 00000000 && ${header:16:2} == 02 ]] ||
    fail "$1 is not compressed as gzip -9n does (header $header)"
}

compression() {
  expect_gzip_9n "$root/usr/share/man/man6/tessarine.6.gz"
  expect_gzip_9n "$root/usr/share/doc/tessarine/changelog.gz"
  echo "compression: gzip -9n"
}

run_lintian() {
  local report=$work/lintian.txt
  lintian --display-info --fail-on error,warning "$package" >"$report" 2>&1 || fail "lintian failed"
  cat "$report"
  ! grep -qE '^[EW]: ' "$report" || fail "lintian reports errors or warnings"
  echo "lintian: no error, no warning"
}

run_appstream() {
  local report=$work/appstream.txt
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/tessarine.metainfo.xml" >"$report" 2>&1 || true
  cat "$report"
  ! grep -E '^[EW]: ' "$report" | grep -vqE '^W: tessarine:[0-9]+: cid-desktopapp-is-not-rdns tessarine$' ||
    fail "appstreamcli reports more than the component id's warning"
  grep -qE '^W: tessarine:[0-9]+: cid-desktopapp-is-not-rdns' "$report" || grep -q 'Validation was successful' "$report" ||
    fail "appstreamcli did not validate the metadata"
  echo "appstream: no error, no warning but the component id's"
}

run_desktop_file_validate() {
  local report
  report=$(desktop-file-validate "$root/usr/share/applications/tessarine.desktop" 2>&1) || fail "desktop-file-validate failed"
  [[ -z $report ]] || fail "desktop-file-validate: $report"
  echo "desktop entry: valid"
}

render_manual_page() {
  local page=$root/usr/share/man/man6/tessarine.6.gz report
  report=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man could not render the page"
  [[ -z $report ]] || fail "man: $report"
  report=$(zcat "$page" | preconv | groff -ww -man -Tutf8 -z 2>&1) || fail "groff could not render the page"
  [[ -z $report ]] || fail "groff: $report"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q 'tessarine - puzzle of black and white squares' ||
    fail "the page does not render its name line"
  echo "manual page: renders without warnings"
}

versions() {
  local metainfo=$root/usr/share/metainfo/tessarine.metainfo.xml logged released
  logged=$(dpkg-parsechangelog -l "$changelog" -S Version)
  [[ $logged == "$version" ]] || fail "the changelog's version $logged is not the project's $version"
  released=$(grep -oE '<release version="[^"]*" date="[^"]*"' "$metainfo")
  [[ $released == "<release version=\"$version\" date=\"$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)\"" ]] ||
    fail "the AppStream release ($released) does not match the changelog"
  zcat "$root/usr/share/man/man6/tessarine.6.gz" | grep -qE "^\.TH TESSARINE 6 [0-9-]+ \"Tessarine $version\"" ||
    fail "the manual page is not that of version $version"
  echo "versions: $version in the project, the changelog, the AppStream release and the manual page"
}

build_package
control_fields
layout
compression
run_lintian
run_appstream
run_desktop_file_validate
render_manual_page
versions
[[ $failures -eq 0 ]] || exit 1
echo "check-package: passed"
