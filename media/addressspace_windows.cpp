// SPDX-License-Identifier: MIT
#include "addressspace.h"

// Windows sets no limit on a program's address space.
QString noroomformusic()
{
    return QString();
}
