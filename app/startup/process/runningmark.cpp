// SPDX-License-Identifier: MIT
#include "runningmark.h"

void markrunning()
{
}
