// SPDX-License-Identifier: MIT
#include "processlimits.h"

// Windows sets a program no such limits.
void requireopenfiles()
{
}

void keepaddressspacesmall()
{
}
