// SPDX-License-Identifier: MIT
#pragma once

#include <QLCDNumber>

// The play scene's seven-segment display. A running clock changes only its
// last digits from one repaint to the next, so a new time repaints only the
// digits that changed, and a paint draws only the digits that reach into it;
// the pixels are QLCDNumber's own.
class ClockDisplay : public QLCDNumber
{
    Q_OBJECT

public:
    explicit ClockDisplay(QWidget *parent);

    void showtime(const QString &text);
    QString time() const { return shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect digitsarea(int first, int last) const;
    QString digitsreaching(const QRegion &region) const;
    void setdigits(const QString &text);

    QString shown;
};
