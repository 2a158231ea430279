// SPDX-License-Identifier: MIT
#pragma once

#include "board.h"

// The first puzzle of mode n/k that a seed deals, as a new challenge makes it.
Board firstdeal(int n, int k, unsigned seed);
