// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class ClockDisplay;

// The clock as a screen reader reads it: a clock whose name is the time shown,
// "00:01:02:345", read when asked. It sends no event: one every millisecond
// would drown the reader.
class ClockAccessible : public QAccessibleWidget
{
public:
    explicit ClockAccessible(ClockDisplay *display);

    // Makes Qt ask this class for every clock display; once is enough.
    static void install();

    QString text(QAccessible::Text t) const override;
};
