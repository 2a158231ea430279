// SPDX-License-Identifier: MIT
#include "comapartment.h"

void keepmultithreadedapartment()
{
}
