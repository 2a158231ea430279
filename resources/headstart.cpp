// SPDX-License-Identifier: MIT
#include "headstart.h"

#include <utility>

HeadStart::HeadStart(std::function<void()> work)
    : thread(std::move(work))
{
}

HeadStart::~HeadStart()
{
    join();
}

void HeadStart::join()
{
    // Joining twice would throw, and destroying a thread still joinable would end the program.
    if (thread.joinable())
        thread.join();
}
