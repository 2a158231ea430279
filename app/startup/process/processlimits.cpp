// SPDX-License-Identifier: MIT
#include "processlimits.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>

namespace {

// The game playing music with a sound server holds 22 files open at once,
// and hangs at 20; this leaves room for what a desktop adds (an input method,
// a screen reader's bus).
constexpr rlim_t openfiles = 64;

}

void requireopenfiles()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= openfiles)
        return;
    if (limit.rlim_max >= openfiles) {
        limit.rlim_cur = openfiles;
        if (setrlimit(RLIMIT_NOFILE, &limit) == 0)
            return;
    }
    std::fprintf(stderr, "tessarine: the game needs %d open files, and ulimit -n allows %llu\n", int(openfiles),
                 static_cast<unsigned long long>(limit.rlim_max));
    std::exit(1);
}

void keepaddressspacesmall()
{
    mallopt(M_ARENA_MAX, 1);
}
