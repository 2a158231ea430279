// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>

// What the window system tells before the application object exists, in the
// screen's own pixels. One source file per window system answers.

struct ScreenFacts
{
    int dpi = 0;        // the desktop's resolution for texts and controls; 0 where it sets none
    QRect screen;       // the screen the game starts on; empty when no display is to be reached
    QRect workarea;     // that screen less the panels and task bars, as the window system reports it
    QMargins frame;     // the room the window system's frame takes around a window's client area
};

ScreenFacts screenfacts();

// The desktop's own scale at `dpi`: 1.5 at 144; 1 where it sets none, or less than 96.
inline qreal desktopscale(int dpi)
{
    return dpi > 96 ? dpi / 96.0 : 1;
}

// The frame around a window of the game on a desktop of `dpi`.
QMargins windowframe(int dpi);
