// SPDX-License-Identifier: MIT
#include "filesizelimit.h"

#include <csignal>

// Changes the signal's handling for the whole process; an oversized write then fails with EFBIG.
void ignorefilesizelimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
