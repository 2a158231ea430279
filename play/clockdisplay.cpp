// SPDX-License-Identifier: MIT
#include "clockdisplay.h"

#include "clockaccessible.h"

#include <QPaintEvent>

namespace {

// Antialiased segments reach a little beyond a digit's cell.
constexpr int bleed = 2;

}

ClockDisplay::ClockDisplay(QWidget *parent)
    : QLCDNumber(parent)
{
    ClockAccessible::install();
}

void ClockDisplay::showtime(const QString &text)
{
    if (text == shown)
        return;
    int first = 0;
    int last = text.size() - 1;
    if (text.size() == shown.size() && text.size() == digitCount()) {
        while (text.at(first) == shown.at(first))
            ++first;
        while (text.at(last) == shown.at(last))
            --last;
    }
    shown = text;
    setdigits(text);
    if (first == 0 && last == text.size() - 1)
        update();
    else
        update(digitsarea(first, last));
}

// QLCDNumber draws every digit at each paint, and the painter's clip drops
// what falls outside the paint's region, at the cost of building and
// rasterizing every segment. So the digits that cannot reach into the region
// are blanked for the paint.
void ClockDisplay::paintEvent(QPaintEvent *event)
{
    const QString digits = digitsreaching(event->region());
    if (digits == shown) {
        QLCDNumber::paintEvent(event);
        return;
    }
    setdigits(digits);
    QLCDNumber::paintEvent(event);
    setdigits(shown);
}

// The digits first to last as QLCDNumber lays them out: square segments as
// long as the width and height allow, a segment's fifth between the digits,
// the row two segments high and centred in the display.
QRect ClockDisplay::digitsarea(int first, int last) const
{
    const int digits = digitCount();
    const int segmentbywidth = width() * 5 / (digits * 6 + 1);
    const int segmentbyheight = height() * 5 / 12;
    const int segment = qMin(segmentbywidth, segmentbyheight);
    const int advance = segment * 6 / 5;
    const int left = (width() - digits * advance + segment / 5) / 2;
    const int top = (height() - segment * 2) / 2;
    return QRect(QPoint(left + first * advance, top), QPoint(left + (last + 1) * advance, top + segment * 2))
        .adjusted(-bleed, -bleed, bleed, bleed);
}

// The time shown, with a blank for each digit that draws nothing in `region`.
QString ClockDisplay::digitsreaching(const QRegion &region) const
{
    if (shown.size() != digitCount())
        return shown;
    QString digits = shown;
    for (int i = 0; i < digits.size(); ++i) {
        if (!region.intersects(digitsarea(i, i)))
            digits[i] = QLatin1Char(' ');
    }
    return digits;
}

// display() asks for a repaint of the whole display; the callers know which
// part needs one.
void ClockDisplay::setdigits(const QString &text)
{
    const bool updatesoff = testAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_UpdatesDisabled, true);
    display(text);
    setAttribute(Qt::WA_UpdatesDisabled, updatesoff);
}
