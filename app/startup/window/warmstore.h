// SPDX-License-Identifier: MIT
#pragma once

#include "headstart.h"

#include <optional>

class QWidget;

// Speed: 1 to 2 ms of the first frame on X11 (docs/performance.md#start-up-pieces).
// The first paint of a window writes the whole picture the window is drawn
// into, 3.8 MiB for 1100 x 900 of fresh memory, which the system hands out a
// page at a time as each is first written. This makes that picture as soon as
// the window has its size and touches its pages on a thread, while the rest of
// the window is built; it waits for the thread when it goes, before anything
// is painted. On X11 and Windows alone; elsewhere it does nothing.
class WarmStore
{
public:
    explicit WarmStore(QWidget *window);
    ~WarmStore();
    WarmStore(const WarmStore &) = delete;
    WarmStore &operator=(const WarmStore &) = delete;

private:
    std::optional<HeadStart> touching;
};
