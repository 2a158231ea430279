// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Whether a line of the game's trace is the one a win writes when it compares
// its time with the best time: the comparison's result, a whole number.
bool iscomparison(const QString &line);
