// SPDX-License-Identifier: MIT
#include "sessionbuswarmup.h"

// Windows has no session bus.
void connectsessionbus()
{
}
