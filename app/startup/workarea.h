// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>

// What the window system tells before the application object exists, in the
// screen's own pixels. One source file per window system answers.

// The work area of the screen the game starts on: the screen less the panels
// and task bars; an empty rectangle when no display is to be reached.
QRect workarea();

// The room the window system's frame takes around a window's client area.
QMargins windowframe();
