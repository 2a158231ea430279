// SPDX-License-Identifier: MIT
#include "filesizelimit.h"

// Windows has no limit on a file's size that ends a process.
void ignorefilesizelimit()
{
}
