// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// Collects the lines the game writes to the debug log while it is alive.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    void clear();
};
