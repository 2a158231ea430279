// SPDX-License-Identifier: MIT
#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

// Runs FcInit() on a thread that wait() joins, at the latest from the destructor.
FontWarmup::FontWarmup()
    : thread([] { FcInit(); })
{
}

FontWarmup::~FontWarmup()
{
    wait();
}

void FontWarmup::wait()
{
    // False after the first join, so the destructor can call wait() again.
    if (thread.joinable())
        thread.join();
}
