// SPDX-License-Identifier: MIT
#include "gametrace.h"

// A line counts only when toInt can read all of it as an int.
bool iscomparison(const QString &line)
{
    bool integer = false;
    line.toInt(&integer);
    return integer;
}
