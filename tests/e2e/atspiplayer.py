#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Plays one whole game of the program named on the command line through the
# accessibility bus alone, as a screen reader's user would: it reads the
# squares' names, works out which squares to press over GF(2), presses them
# through their Action interface, and hears each flip from the events alone,
# as a screen reader does: the new name a change of name carries, and the
# new state a change of a check box's checked state carries (checked is black).
# Writes what it does on standard output, one line a step; exits 0 once the
# victory alert is read and closed.
#   atspiplayer.py <application name> <seconds to give up after>
import re
import sys
import time

import pyatspi
from gi.repository import GLib

SQUARE = re.compile(r"^第 (\d+) 行 第 (\d+) 列 (黑|白)$")
TIME = re.compile(r"^\d\d:\d\d:\d\d:\d\d\d$")

application_name = sys.argv[1]
deadline = time.monotonic() + float(sys.argv[2])
heard = {}  # square: black, as the events told it


def fail(message):
    print("FAIL " + message, flush=True)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, find):
    while time.monotonic() < deadline:
        pump()
        found = find()
        if found:
            return found
        time.sleep(0.05)
    fail("no " + what)


def descendants(node):
    try:
        children = list(node)
    except Exception:
        return
    for child in children:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == application_name:
            return app
    return None


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def named(app, role, name):
    for node in descendants(app):
        try:
            if node.getRole() == role and node.name == name and showing(node):
                return node
        except Exception:
            pass
    return None


def squares(app):
    found = {}
    for node in descendants(app):
        try:
            match = SQUARE.match(node.name or "")
        except Exception:
            continue
        if match and node.getRole() == pyatspi.ROLE_CHECK_BOX and showing(node):
            row, column = int(match.group(1)) - 1, int(match.group(2)) - 1
            found[(column, row)] = node
    return found


def press(node):
    action = node.queryAction()
    for index in range(action.nActions):
        if action.getName(index) == "Press":
            action.doAction(index)
            return
    fail("no Press action on " + node.name)


def colours(cells):
    return {square: SQUARE.match(node.name).group(3) == "黑" for square, node in cells.items()}


def flipped(n, i, j):
    return {(a, b) for a, b in [(i, j), (i - 1, j), (i + 1, j), (i, j - 1), (i, j + 1)] if 0 <= a < n and 0 <= b < n}


def solve(n, black):
    """The squares to press to make every square white, by Gaussian elimination over GF(2)."""
    order = [(i, j) for j in range(n) for i in range(n)]
    rows = []
    for target in order:
        mask = 0
        for index, square in enumerate(order):
            if target in flipped(n, *square):
                mask |= 1 << index
        rows.append([mask, 1 if black[target] else 0])
    size = len(order)
    pivot_row = 0
    pivots = []
    for column in range(size):
        chosen = next((r for r in range(pivot_row, size) if rows[r][0] >> column & 1), None)
        if chosen is None:
            continue
        rows[pivot_row], rows[chosen] = rows[chosen], rows[pivot_row]
        for r in range(size):
            if r != pivot_row and rows[r][0] >> column & 1:
                rows[r][0] ^= rows[pivot_row][0]
                rows[r][1] ^= rows[pivot_row][1]
        pivots.append(column)
        pivot_row += 1
    if any(mask == 0 and value for mask, value in rows):
        fail("the board has no solution")
    presses = set()
    for r, column in enumerate(pivots):
        if rows[r][1]:
            presses.add(order[column])
    return presses


def square_of(match):
    return int(match.group(2)) - 1, int(match.group(1)) - 1


def on_name_changed(event):
    # The event's own data, as Orca speaks it; Qt 5 sends the source's path
    # there, not its name, and such an event tells nothing.
    match = SQUARE.match(event.any_data) if isinstance(event.any_data, str) else None
    if match:
        heard[square_of(match)] = match.group(3) == "黑"


def on_checked_changed(event):
    # Which square it is, from the source's name; its new colour, from the event.
    match = SQUARE.match(event.source.name or "") if event.source is not None else None
    if match:
        heard[square_of(match)] = bool(event.detail1)


pyatspi.Registry.registerEventListener(on_name_changed, "object:property-change:accessible-name")
pyatspi.Registry.registerEventListener(on_checked_changed, "object:state-changed:checked")

app = wait_for("application " + application_name, application)
print("found the application", flush=True)

loudspeaker = wait_for("loudspeaker", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "音乐"))
print("loudspeaker: %s %s" % (loudspeaker.name, loudspeaker.description), flush=True)
press(loudspeaker)
wait_for("music off", lambda: loudspeaker.description == "关")
press(loudspeaker)
wait_for("music on", lambda: loudspeaker.description == "开")
print("loudspeaker pressed off and on", flush=True)

start = wait_for("开始游戏", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "开始游戏"))
press(start)
cells = wait_for("board", lambda: (lambda found: found if found and int(len(found) ** 0.5) ** 2 == len(found) else None)(squares(app)))
n = int(len(cells) ** 0.5)
print("board of %d x %d" % (n, n), flush=True)

clock = wait_for("clock", lambda: next((node for node in descendants(app)
                                         if node.description == "用时" and TIME.match(node.name or "")), None))
first = clock.name
wait_for("clock running", lambda: clock.name != first)
print("clock reads %s" % clock.name, flush=True)

black = colours(cells)
for square, node in cells.items():
    if node.getState().contains(pyatspi.STATE_CHECKED) != black[square]:
        fail("%d,%d is named %s, checked %s" % (square[0], square[1], node.name,
                                                 node.getState().contains(pyatspi.STATE_CHECKED)))
presses = solve(n, black)
print("pressing %d squares" % len(presses), flush=True)
for square in sorted(presses):
    expected = dict(black)
    for other in flipped(n, *square):
        expected[other] = not expected[other]
    heard.clear()
    press(cells[square])
    wait_for("the flip of %d,%d read back" % square, lambda: colours(cells) == expected)
    wait_for("the flip of %d,%d heard" % square,
             lambda: all(heard.get(other) == expected[other] for other in flipped(n, *square)))
    black = expected
    print("pressed %d,%d" % square, flush=True)

if any(black.values()):
    fail("black squares are left")
alert = wait_for("victory alert", lambda: next((node for node in descendants(app)
                                                if node.getRole() == pyatspi.ROLE_ALERT and showing(node)), None))
texts = " ".join(node.name or "" for node in descendants(alert))
if "胜利" not in texts:
    fail("the alert reads '%s'" % texts)
print("alert: %s" % texts.split()[0], flush=True)
ok = wait_for("the alert's button", lambda: next((node for node in descendants(alert)
                                                  if node.getRole() == pyatspi.ROLE_PUSH_BUTTON), None))
press(ok)
wait_for("the alert closed", lambda: not showing(alert))
print("won", flush=True)
