// SPDX-License-Identifier: MIT
#include "firstdeal.h"

Board firstdeal(int n, int k, unsigned seed)
{
    Board deal;
    deal.n = n;
    deal.k = k;
    // Comes after n and k are set, so it sees this mode.
    deal.resetboard();
    deal.randomscramble(seed);
    deal.replayscramble();
    return deal;
}
