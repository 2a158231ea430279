// SPDX-License-Identifier: MIT
#pragma once

// Under a limit on the size of a file (`ulimit -f`), a write past it raises
// SIGXFSZ, which ends the process by default. Sound libraries make large
// shared files of their own at the start: libpulse's pool is 64 MiB. Makes
// such a write fail instead, as the game's own writes already expect.
void ignorefilesizelimit();
