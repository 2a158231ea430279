// SPDX-License-Identifier: MIT
#include "comapartment.h"

#include <objbase.h>

// The usage is never given back: the apartment lasts until the process ends.
void keepmultithreadedapartment()
{
    static CO_MTA_USAGE_COOKIE usage = nullptr;
    if (!usage)
        CoIncrementMTAUsage(&usage);
}
