// SPDX-License-Identifier: MIT
#include "display.h"

// A Windows program always has its desktop to show its windows on.
WindowSystem requiredisplay(int, char *[])
{
    return WindowSystem::windows;
}
