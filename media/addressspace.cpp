// SPDX-License-Identifier: MIT
#include "addressspace.h"

#include <sys/resource.h>

namespace {

// The game playing music reserves 302 MiB of address space at most, with one
// memory arena for all its threads (app/startup/process/processlimits.cpp); this leaves
// the music two thirds more.
constexpr rlim_t musicroom = rlim_t(512) * 1024 * 1024;

}

QString noroomformusic()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= musicroom)
        return QString();
    return QStringLiteral("the address space is limited to %1 MiB (ulimit -v), and the music needs %2 MiB")
        .arg(limit.rlim_cur / (1024 * 1024)).arg(musicroom / (1024 * 1024));
}
