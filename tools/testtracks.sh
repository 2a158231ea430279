#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes six MP3 tracks of a given bit rate and length into a folder, each a
# different chord, and prints them as a value for -DTESSARINE_MUSIC_TRACKS, so
# that the suite can be run with tracks other than the shipped ones:
#   tools/testtracks.sh KBPS SECONDS FOLDER
#   cmake -B build-short -DTESSARINE_MUSIC_TRACKS="$(tools/testtracks.sh 32 1 /tmp/short)"
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 KBPS SECONDS FOLDER" >&2; exit 2; }
kbps=$1 seconds=$2 folder=$3
mkdir -p "$folder"
rate=44100
tracks=()
for index in 1 2 3 4 5 6; do
  track=$(realpath "$folder")/track$index.mp3
  # Two tones a fifth apart, louder than any dither, as 16-bit mono samples.
  perl -e 'my ($rate, $seconds, $base) = @ARGV;
    for my $n (0 .. $rate * $seconds - 1) {
      print pack("s<", 8000 * (sin(6.2832 * $base * $n / $rate) + sin(6.2832 * $base * 1.5 * $n / $rate)));
    }' "$rate" "$seconds" $((200 + 50 * index)) |
    lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian -m m --cbr -b "$kbps" - "$track" 2>&1 |
    { grep -v 'libsndfile' >&2 || true; }
  tracks+=("$track")
done
(IFS=';'; echo "${tracks[*]}")
