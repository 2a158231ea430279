#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test and says why when it fails:
#   cmake/watchedtest.sh SECONDS PROGRAM [ARGUMENT]...
# The test runs in a process group of its own. Past SECONDS, each process of
# the group is shown with where its threads are (gdb), and the group is
# ended: exit status 124. A test that dies of a signal is told by the
# signal's name. Processes of the test's group still there when the test has
# ended are ended, and shown when the test failed (a passed one may still be
# ending one it ended itself). A failed test's output ends with its exit
# status.
set -uo pipefail
limit=$1
shift

# Each live process of the test's group (a dead one that its new parent has
# not reaped yet is gone), and its command line.
members() {
  local pid
  for pid in $(pgrep -g "$test" 2>/dev/null); do
    [[ $(ps -o stat= -p "$pid" 2>/dev/null) == Z* ]] || echo "$pid"
  done
}
describe() {
  local command
  command=$(tr '\0' ' ' 2>/dev/null <"/proc/$1/cmdline") && echo "process $1: $command"
}

stop() {
  kill -KILL -- "-$test" 2>/dev/null
  kill "$timer" 2>/dev/null
  exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM
trap 'stop 129' HUP

set -m
"$@" &
test=$!
set +m
sleep "$limit" &
timer=$!

ended=
wait -n -p ended "$test" "$timer"
status=$?

if [[ $ended == "$timer" ]]; then
  echo "The test ran out of its $limit s. Where each of its processes was:" >&2
  for pid in $(members); do
    echo "--- $(describe "$pid")" >&2
    timeout 120 gdb -nx -batch -p "$pid" -ex 'thread apply all bt' 2>&1 |
      grep -v -e '^\[New LWP' -e '^\[Thread debugging' -e '^Using host libthread_db' >&2
  done
  echo "The test was ended after $limit s." >&2
  stop 124
fi
kill "$timer" 2>/dev/null

left=$(members)
if [[ -n $left ]]; then
  if ((status != 0)); then
    echo "Processes of the test still running at its end, now ended:" >&2
    for pid in $left; do describe "$pid" >&2; done
  fi
  kill -KILL -- "-$test" 2>/dev/null
fi

if ((status > 128 && status <= 128 + 64)); then
  echo "The test ended with exit status $status: it died of signal SIG$(kill -l $((status - 128)))." >&2
elif ((status != 0)); then
  echo "The test ended with exit status $status." >&2
fi
exit "$status"
