// SPDX-License-Identifier: MIT
#include "clockdisplay.h"

namespace {

// Antialiased segments reach a little beyond a digit's cell.
constexpr int bleed = 2;

}

ClockDisplay::ClockDisplay(QWidget *parent)
    : QLCDNumber(parent)
{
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
    // display() asks for a repaint of the whole display; the paint of a part
    // draws every pixel of it just as a whole repaint would.
    const bool updatesoff = testAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_UpdatesDisabled, true);
    display(text);
    setAttribute(Qt::WA_UpdatesDisabled, updatesoff);
    if (first == 0 && last == text.size() - 1)
        update();
    else
        update(digitsarea(first, last));
}

// The digits first to last as QLCDNumber lays them out: square segments as
// long as the width and height allow, a segment's fifth between the digits,
// the row centred in the display.
QRect ClockDisplay::digitsarea(int first, int last) const
{
    const int digits = digitCount();
    const int segmentbywidth = width() * 5 / (digits * 6 + 1);
    const int segmentbyheight = height() * 5 / 12;
    const int segment = qMin(segmentbywidth, segmentbyheight);
    const int advance = segment * 6 / 5;
    const int left = (width() - digits * advance + segment / 5) / 2;
    const int x = left + first * advance - bleed;
    const int right = left + (last + 1) * advance + bleed;
    return QRect(x, 0, right - x, height());
}
