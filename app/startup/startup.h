// SPDX-License-Identifier: MIT
#pragma once

#include "display.h"
#include "headstart.h"

#include <optional>

// What the game does around making its application object. Each piece says
// whether it is there for correctness or for speed; the figures of the speed
// pieces are in docs/performance.md#start-up-pieces.
class StartUp
{
public:
    // Before the application object, with its arguments: what Qt reads as it starts.
    StartUp(int argc, char *argv[]);
    // Once the application object exists, before the first window.
    void applicationmade();

private:
    const WindowSystem windowsystem;
    std::optional<HeadStart> sessionbus;
};
