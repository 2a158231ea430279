// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

// Qt asks the desktop's session bus, as the start screen's menu bar is made,
// whether menus go to a global menu bar, and the accessibility bridge asks it
// for the accessibility bus: the first to ask waits until the bus is
// connected, a few milliseconds where a bus runs and longer where D-Bus tries
// to start one. A SessionBusWarmup connects on a thread of its own while the
// start screen is built; the later questions find the connection made.
class SessionBusWarmup
{
public:
    SessionBusWarmup();
    ~SessionBusWarmup();
    SessionBusWarmup(const SessionBusWarmup &) = delete;
    SessionBusWarmup &operator=(const SessionBusWarmup &) = delete;

private:
    std::thread thread;
};
