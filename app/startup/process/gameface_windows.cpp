// SPDX-License-Identifier: MIT
#include "gameface.h"

// Windows draws the texts from its own Chinese faces ("幼圆" itself on a
// Chinese system), which it keeps out of the game's memory; no face is
// compiled in there.
void usegameface()
{
}
