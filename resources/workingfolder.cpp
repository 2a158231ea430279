// SPDX-License-Identifier: MIT
#include "workingfolder.h"

// The command `tessarine`, or whoever starts the game by hand, chooses it.
void chooseworkingfolder()
{
}
