#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test with exactly the environment it is given and nothing of its
# caller's: no Qt platform or scaling, locale, time zone, desktop bus, display
# or sound server of the machine reaches it. CI alone passes through: it tells
# the tests that may change the machine that the machine is made for the run.
#   cmake/exactenvironment.sh [NAME=VALUE]... -- PROGRAM [ARGUMENT]...
set -euo pipefail
variables=()
while [[ $1 != -- ]]; do
  variables+=("$1")
  shift
done
shift
[[ -z ${CI-} ]] || variables+=("CI=$CI")
exec env -i "${variables[@]}" "$@"
