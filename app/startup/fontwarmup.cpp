// SPDX-License-Identifier: MIT
#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

// Loads fontconfig's default configuration; once that is loaded, further calls do nothing.
void loadfontlist()
{
    FcInit();
}
