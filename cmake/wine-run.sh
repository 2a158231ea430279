#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a cross-built Windows program under Wine, for CTest:
#   wine-run.sh <Wine prefix> <folder of DLLs>... -- <program> [arguments]
# The folders go on the program's PATH. The sound goes to ALSA's null device
# through Wine's ALSA driver alone: left to choose, Wine plays to the
# machine's or the user's PulseAudio server wherever it finds one.
#
# Wine hands no QT_* variable of the Linux environment on (they are meant for
# Linux's Qt), so the prefix, made at the first run, sets what the tests need
# in its user environment: Qt's offscreen platform, the fonts it draws with
# (Qt for Windows ships none; the Linux machine's Chinese font), and QtTest's
# output on the standard output also where there is no console.
set -eu
WINEPREFIX=$1
shift
path=
while [ "$1" != -- ]; do
    path="$path;Z:$(printf '%s' "$1" | tr / '\\')"
    shift
done
shift
export WINEPREFIX WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export ALSA_CONFIG_PATH="$(dirname "$0")/wine-null-audio.conf"
(
    flock 9
    if [ ! -f "$WINEPREFIX/.tessarine-ready" ]; then
        wineboot --init >/dev/null 2>&1
        for setting in QT_QPA_PLATFORM=offscreen 'QT_QPA_FONTDIR=Z:\usr\share\fonts\truetype\wqy' \
                       QT_FORCE_STDERR_LOGGING=1; do
            wine reg add 'HKCU\Environment' /v "${setting%%=*}" /d "${setting#*=}" /f >/dev/null 2>&1
        done
        wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f >/dev/null 2>&1
        touch "$WINEPREFIX/.tessarine-ready"
    fi
) 9>"$WINEPREFIX.lock"
WINEPATH="${path#;}" exec wine "$@"
