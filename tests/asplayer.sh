#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the test program given as an ordinary player, the user nobody, where
# permission bits hold: for root they do not, and the checks that keep a
# write-protected file as it is would go untested. Run as root only; as any
# other user the test program's own run is already a player's.
#   tests/asplayer.sh PROGRAM [ARGUMENT...]
set -eu
if [ "$(id -u)" -ne 0 ]; then
  echo "not run as root: the test's own run is a player's already"
  exit 77
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown nobody:nogroup "$home"
chmod 700 "$home"
status=0
HOME=$home XDG_RUNTIME_DIR=$home setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@" || status=$?
exit "$status"
