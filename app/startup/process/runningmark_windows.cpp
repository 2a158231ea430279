// SPDX-License-Identifier: MIT
#include "runningmark.h"

#include <windows.h>

// A named mutex of the player's session. The handle is never closed: Windows
// closes it when the process ends, however it ends.
void markrunning()
{
    CreateMutexW(nullptr, FALSE, TESSARINE_RUNNING_MARK);
}
