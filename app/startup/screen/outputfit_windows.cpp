// SPDX-License-Identifier: MIT
#include "outputfit.h"

// Windows has no Wayland: the screen fit is made before the application object.
void fitoutputs()
{
}
