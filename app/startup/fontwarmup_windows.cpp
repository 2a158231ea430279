// SPDX-License-Identifier: MIT
#include "fontwarmup.h"

// Windows draws text with its own fonts: there is no font list to read first.
void loadfontlist()
{
}
