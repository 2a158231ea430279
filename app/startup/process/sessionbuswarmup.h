// SPDX-License-Identifier: MIT
#pragma once

// Qt asks the desktop's session bus, as the start screen's menu bar is made,
// whether menus go to a global menu bar, and the accessibility bridge asks it
// for the accessibility bus: the first to ask waits until the bus is
// connected, a few milliseconds where a bus runs and longer where D-Bus tries
// to start one. This connects it, so that the later questions find the
// connection made; where there is no session bus, it does nothing.
void connectsessionbus();
