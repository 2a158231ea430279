#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the desktop icons, one PNG for each hicolor size, each drawn for its
# size by the same drawing as the window icon resources/image/icon.ico
# (board_icon in tools/assets/symbols.sh). tools/make-assets.sh runs it; the
# same ImageMagick gives byte-identical files on every run.
#
# Needs Debian's imagemagick (ImageMagick 6, used from /usr/bin). Run from
# anywhere: packaging/linux/make-icons.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
icons=$root/packaging/linux/icons
sizes=(16 22 24 32 48 64 128 256)

source "$root/tools/assets/common.sh"
source "$root/tools/assets/symbols.sh"

if [[ ! -x $CONVERT ]]; then
  echo "make-icons: needs ImageMagick 6 at $CONVERT" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in "${sizes[@]}"; do
  mkdir -p "$icons/${size}x${size}"
  board_icon "$size" "$work/$size.miff"
  save_png "$work/$size.miff" "$icons/${size}x${size}/tessarine.png"
done
