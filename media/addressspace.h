// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Under a limit on the address space (`ulimit -v`), GStreamer's threads run
// out of memory at some point as they play, and glib ends the game with a
// crash. The music thread is started only where the limit leaves room for
// it; this gives the reason when it does not, and an empty text otherwise.
QString noroomformusic();
