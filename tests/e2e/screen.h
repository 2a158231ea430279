// SPDX-License-Identifier: MIT
#pragma once

#include "grid.h"

#include <QImage>
#include <QRect>
#include <QString>

struct XWindow;

// Reading what the game's windows show from screenshots.
namespace Screen {

QImage clientarea(const QImage &screen, const XWindow &window);

// The board of the play scene: its size from the cells it shows, and its
// black squares. A null grid when no whole board of 5 to 7 squares a side is to be seen.
Grid readboard(const QImage &scene);

// The seven-segment clock as "hh:mm:ss:zzz"; empty when a digit is unreadable.
QString readclock(const QImage &scene);
qint64 clockmsecs(const QString &text);     // -1 for a text that is no time

// Whether the focus ring's amber band runs along the top of the control
// (a rectangle of the window's pixels, at the game's size).
bool focusringat(const QImage &window, const QRect &control);

// The largest difference of a colour channel between two pictures of one size,
// looking only at the pixels where the mask (if any) is opaque; -1 for different sizes.
int difference(const QImage &a, const QImage &b, const QImage &mask = QImage());

}
