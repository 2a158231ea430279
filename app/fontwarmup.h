// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

// The first text the start screen draws makes fontconfig read its
// configuration and font list, which takes longer than anything else in the
// form. A FontWarmup has fontconfig do that on a thread of its own while the
// application object is made; wait() joins it before the first window.
class FontWarmup
{
public:
    FontWarmup();
    ~FontWarmup();
    FontWarmup(const FontWarmup &) = delete;
    FontWarmup &operator=(const FontWarmup &) = delete;

    void wait();

private:
    std::thread thread;
};
