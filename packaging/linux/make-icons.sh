#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the desktop icons, one PNG for each hicolor size, from the window icon
# resources/image/icon.ico. Run it again whenever that icon changes; the same
# ImageMagick gives byte-identical files on every run.
#
# Needs Debian's imagemagick, called from /usr/bin because another "convert"
# may stand earlier on PATH. Run from anywhere: packaging/linux/make-icons.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
convert=/usr/bin/convert
source_icon=$root/resources/image/icon.ico
icons=$root/packaging/linux/icons
sizes=(16 22 24 32 48 64 128 256)

if [[ ! -x $convert ]]; then
  echo "make-icons: needs ImageMagick at $convert" >&2
  exit 1
fi

for size in "${sizes[@]}"; do
  mkdir -p "$icons/${size}x${size}"
  # The first frame of the .ico is its 256 x 256 picture; no time stamps, so
  # that the files only change when the picture does.
  "$convert" "${source_icon}[0]" -background none -filter Lanczos -resize "${size}x${size}" \
    -strip -define png:exclude-chunks=date,time -define png:color-type=6 \
    "PNG32:$icons/${size}x${size}/tessarine.png"
done
