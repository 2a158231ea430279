#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The memory floor of a game that played its music without Qt Multimedia: the
# bare window without OpenGL, alone and with the MP3 decoder and sound-server
# client libraries mapped in (peak resident set, kB).
#   bench/floor.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"

peak_of_bare() {
  local pid
  LD_PRELOAD="$1" QT_XCB_GL_INTEGRATION=none "$barewindow" &
  pid=$!
  wait_for_window "$pid" Bare >/dev/null
  sleep 1
  awk '/VmHWM/ { print $2 }' "/proc/$pid/status"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

start_xvfb
barewindow=$(bench_program barewindow)
libraries=$(ldconfig -p | awk '/libmpg123\.so\.0 |libpulse\.so\.0 / && /x86-64/ { printf "%s ", $NF }')
echo "bare window, no OpenGL:            $(peak_of_bare "") kB"
echo "  with libmpg123 and libpulse:     $(peak_of_bare "$libraries") kB"
