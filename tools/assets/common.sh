# SPDX-License-Identifier: MIT
# Shared helpers for the asset generator: the drawing tools by full path and
# deterministic number sources.

# Numbers are written and read with a decimal point whatever the user's locale.
export LC_ALL=C

# The ImageMagick 6 tools from Debian's package, by full path: another
# "convert" may stand earlier on PATH.
CONVERT=/usr/bin/convert

# One thread, so that the random patterns (plasma, noise) come out the same
# on every machine whatever its number of cores.
export MAGICK_THREAD_LIMIT=1

# sox: repeatable random numbers (dither, noise) and no chatter.
export SOX_OPTS="-R -q"

im() { "$CONVERT" "$@"; }

# Pictures carry no dates or other varying metadata.
save_png() { # source destination
  im "$1" -strip -depth 8 -define png:exclude-chunks=date,time \
    +set date:create +set date:modify "png32:$2"
}

save_jpeg() { # source destination
  im "$1" -strip -sampling-factor 2x2 -quality 85 -interlace none \
    +set date:create +set date:modify "jpg:$2"
}

# Pseudo-random integers: a Park-Miller generator whose products stay exact in
# double precision, so every awk gives the same sequence. Prepended to awk
# programs; call prng_seed(n) then prng(limit) -> 0 .. limit-1.
AWK_PRNG='
function prng_seed(n) { prng_state = n % 2147483647; if (prng_state <= 0) prng_state += 2147483646 }
function prng(limit) { prng_state = (prng_state * 16807) % 2147483647; return int(prng_state / 2147483647 * limit) }
'
