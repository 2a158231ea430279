// SPDX-License-Identifier: MIT
#pragma once

#include <QProcessEnvironment>
#include <QString>

// The project's screen reader client (tests/e2e/atspiplayer.py), which reads
// the game through the accessibility bus and wins a whole game through it.
struct ClientRun
{
    bool ended = false;     // it ended of itself with status 0 within its time
    QString output;         // what it printed: each step it took and heard
};

// Runs the client in `environment`, which reaches the game's buses, for at
// most `seconds`, and half a minute more for it to report.
ClientRun runscreenreaderclient(QProcessEnvironment environment, int seconds = 120);
