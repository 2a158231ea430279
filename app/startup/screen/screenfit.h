// SPDX-License-Identifier: MIT
#pragma once

#include "workarea.h"

#include <QProcessEnvironment>

#include <optional>

class QWidget;

// The game's windows are 1100 x 900 of its own pixels, laid out for 96 dpi.
// They are shown at the desktop's scale (1.5 at 144 dpi) where the work area
// of the screen the game starts on holds them with their frame at it; where it
// does not, every window of the game is shown at the largest scale that fits,
// down to a floor. Inside the game nothing changes: its coordinates, layout
// and sizes stay.

// To be called before the application object is made: chooses Qt's scale
// factor from the screen, unless the user has set Qt's scaling already.
void fitscreen();

// The scale for the game's windows on the screen `facts` tell of; none where
// `environment` holds a scaling the user set for Qt, which then stands.
std::optional<qreal> windowscale(const ScreenFacts &facts, const QProcessEnvironment &environment);

// The work area the window system reported, where it is a plausible one:
// inside the screen and at least a quarter of it; else the whole screen.
QRect usablearea(const QRect &screen, const QRect &reported);

// To be called for the first window before it is shown: a window scaled to
// fit is put in the middle of the work area, with its frame, rather than
// where the window system puts a new window (its top left corner on Windows).
// The other windows take its place as they are shown.
void centrefittedwindow(QWidget *window);

// To be called once the application object exists: Qt lays out and takes
// input at a scale below one but paints at one, so that texts and pictures
// are cropped or not drawn at all; this makes every window paint at its scale.
void paintscaled();
