#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the whole suite many times in a row, both passes as `tools/setup.sh
# test` runs them (the sanitizer pass's unit and soak tests, then every test
# of the normal build), to find a test that fails now and then:
#   tools/soak-suite.sh [--runs N] [--cores LIST] [--hog]
# --cores LIST runs the suite on those processors alone (taskset -c LIST,
# for example 0,1 for a machine of two cores), with as many tests at once as
# there are processors in the list; --hog keeps each of those processors
# (all of the machine's without --cores) busy with a loop of its own all the
# while. Each failure is printed with its test, its pass, its run and the end
# of its output, which says why (docs/testing.md); the logs stay in
# <build>/soak-suite/. Uses the builds of `tools/setup.sh test`.
# Ends with the count of runs without a failure, per pass, and fails if any
# run failed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TESSARINE_BUILD_DIR:-$root/build}
sanitized=$build-sanitize
runs=10 cores= hog=0
usage() {
  echo "usage: $0 [--runs N] [--cores LIST] [--hog]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case $1 in
    --runs) [ $# -ge 2 ] || usage; runs=$2; shift 2 ;;
    --cores) [ $# -ge 2 ] || usage; cores=$2; shift 2 ;;
    --hog) hog=1; shift ;;
    *) usage ;;
  esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || usage
for folder in "$build" "$sanitized"; do
  [ -f "$folder/CTestTestfile.cmake" ] || { echo "no build in $folder: run tools/setup.sh test first" >&2; exit 1; }
done

pinned=()
[ -z "$cores" ] || pinned=(taskset -c "$cores")
jobs=$("${pinned[@]}" nproc)
logs=$build/soak-suite
rm -rf "$logs"
mkdir -p "$logs"

hogs=()
stophogs() {
  [ ${#hogs[@]} -eq 0 ] || kill "${hogs[@]}" 2>/dev/null || true
}
trap stophogs EXIT
if [ "$hog" -eq 1 ]; then
  for _ in $(seq "$jobs"); do
    "${pinned[@]}" bash -c 'while :; do :; done' &
    hogs+=($!)
  done
  echo "a busy loop on each of $jobs processors${cores:+ ($cores)}"
fi

# Prints each failed test of a pass from CTest's JUnit file: its name, how it
# ended and the end of its output.
report() {
  python3 - "$1" "$2" <<'EOF'
import sys
import xml.etree.ElementTree as tree
junit, what = sys.argv[1], sys.argv[2]
for case in tree.parse(junit).getroot().iter('testcase'):
    if case.get('status') not in ('fail', 'failed'):
        continue
    output = (case.findtext('system-out') or '').rstrip().splitlines()
    print(f'FAILED: {case.get("name")}, {what}, after {float(case.get("time", 0)):.1f} s; the end of its output:')
    for line in output[-40:]:
        print(f'    {line}')
EOF
}

# Runs one pass: $1 its name, $2 its build, the rest CTest's selection.
pass() {
  local name=$1 folder=$2 run=$3
  shift 3
  local junit=$logs/run$run-$name.xml
  if "${pinned[@]}" ctest --test-dir "$folder" --output-on-failure --parallel "$jobs" --output-junit "$junit" "$@" \
      >"$logs/run$run-$name.log" 2>&1; then
    return 0
  fi
  report "$junit" "$name pass of run $run"
  return 1
}

clean_sanitized=0 clean_normal=0
for run in $(seq "$runs"); do
  started=$SECONDS
  sanitizer=passed normal=passed
  if pass sanitizer "$sanitized" "$run" -L 'unit|soak'; then
    clean_sanitized=$((clean_sanitized + 1))
  else
    sanitizer=FAILED
  fi
  if pass normal "$build" "$run"; then
    clean_normal=$((clean_normal + 1))
  else
    normal=FAILED
  fi
  echo "run $run of $runs: sanitizer pass $sanitizer, normal pass $normal ($((SECONDS - started)) s)"
done
echo "runs without a failure: sanitizer pass $clean_sanitized of $runs, normal pass $clean_normal of $runs${cores:+, on processors $cores}$([ "$hog" -eq 0 ] || echo ', with a busy loop on each')"
[ "$clean_sanitized" -eq "$runs" ] && [ "$clean_normal" -eq "$runs" ]
