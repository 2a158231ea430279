// SPDX-License-Identifier: MIT
#include "gameclock.h"

#include <chrono>
#include <utility>

namespace {

qint64 steadymsecs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Fills the field from its last digit backwards, so unused leading places become zeros: 7 in width
// 3 gives 007. The value must not be negative; out is left just past the field.
void putdigits(QChar *&out, qint64 value, int width)
{
    for (int place = width - 1; place >= 0; --place) {
        out[place] = QChar(u'0' + static_cast<char16_t>(value % 10));
        value /= 10;
    }
    out += width;
}

}

GameClock::GameClock()
    : now(steadymsecs)
{
}

GameClock::GameClock(Source source)
    : now(std::move(source))
{
}

void GameClock::start()
{
    started = true;
    startedat = now();
}

qint64 GameClock::elapsed() const
{
    return started ? now() - startedat : 0;
}

QString GameClock::format(qint64 msecs)
{
    msecs %= day;
    // The remainder keeps a negative sign, so -1 becomes 86399999 and shows as 23:59:59:999.
    if (msecs < 0)
        msecs += day;
    // Prefilled with colons, so that stepping over one place between fields leaves a separator.
    QString text(12, QLatin1Char(':'));
    QChar *out = text.data();
    putdigits(out, msecs / 3600000, 2);
    ++out;
    putdigits(out, msecs / 60000 % 60, 2);
    ++out;
    putdigits(out, msecs / 1000 % 60, 2);
    ++out;
    putdigits(out, msecs % 1000, 3);
    return text;
}
