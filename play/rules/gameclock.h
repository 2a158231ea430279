// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

// How long the current game has run. Measured on a monotonic clock, so that
// setting the system clock or a daylight-saving change does not move it.
class GameClock
{
public:
    static constexpr qint64 day = 24 * 60 * 60 * 1000;

    // Milliseconds on a clock that never goes back; tests give a clock of their own.
    using Source = std::function<qint64()>;

    GameClock();
    explicit GameClock(Source source);

    void start();
    qint64 elapsed() const;     // milliseconds since start(), 0 before the first start

    // "hh:mm:ss:zzz", fixed width so that text order is time order; wraps at 24 hours.
    static QString format(qint64 msecs);

private:
    Source now;
    bool started = false;
    qint64 startedat = 0;
};
