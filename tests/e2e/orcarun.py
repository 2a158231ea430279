#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Runs Debian's Orca as its own command does, with two differences that a
# test needs: its debug log goes to standard output a line at a time (the
# command opens its log file with the default, block, buffering), and it
# starts beside another Orca of the same user (the command refuses to),
# which a test on another display may run. Its settings are read from and
# written to the folder named on the command line alone.
#   orcarun.py <settings folder>
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.stdout.fileno(), "w", buffering=1, encoding="utf-8", closefd=False)

from orca import orca  # noqa: E402  (after the log is set, as the command does)

manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
