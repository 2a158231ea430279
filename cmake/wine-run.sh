#!/bin/sh
# Runs a cross-built Windows program under Wine:
#   wine-run.sh <Wine prefix> <folder of DLLs>... -- <program> [arguments]
# The folders go on the program's PATH; Wine's own messages stay quiet.
set -eu
WINEPREFIX=$1
shift
path=
while [ "$1" != -- ]; do
    path="$path;Z:$(printf '%s' "$1" | tr / '\\')"
    shift
done
shift
export WINEPREFIX WINEPATH="${path#;}"
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
