// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <thread>

// A piece of work that starts on a thread of its own the moment it is made,
// for what the game needs later and can get ready meanwhile. join() waits for
// it; the HeadStart waits for it at the latest when it goes.
class HeadStart
{
public:
    explicit HeadStart(std::function<void()> work);
    ~HeadStart();
    HeadStart(const HeadStart &) = delete;
    HeadStart &operator=(const HeadStart &) = delete;

    void join();

private:
    std::thread thread;
};
