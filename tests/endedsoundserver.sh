#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# withsoundserver sent TERM while its test runs, as when a run is stopped:
# it must end the test and its sound server with it, and exit with 143.
#   tests/endedsoundserver.sh WITHSOUNDSERVER
set -euo pipefail
wrapper=$1
"$wrapper" sleep 600 &
pid=$!
server="" test=""
trap 'kill -KILL "$pid" $server $test 2>/dev/null || true' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for _ in $(seq 400); do
  server=$(pgrep -P "$pid" -x pulseaudio || true)
  test=$(pgrep -P "$pid" -x sleep || true)
  [[ -n $server && -n $test ]] && break
  sleep 0.05
done
[[ -n $server && -n $test ]] || fail "withsoundserver did not start its sound server and its test"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[[ $status -eq 143 ]] || fail "withsoundserver exited with $status, not 143"
for left in $server $test; do
  if kill -0 "$left" 2>/dev/null; then
    fail "process $left ($(cat "/proc/$left/comm")) outlived withsoundserver"
  fi
done
echo "test and sound server ended with withsoundserver"
