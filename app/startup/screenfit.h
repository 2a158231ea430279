// SPDX-License-Identifier: MIT
#pragma once

// Small screens. The game's windows are 1100 x 900 of its own pixels; where
// the work area of the screen it starts on cannot hold such a window with its
// frame, every window of the game is shown scaled down alike until it fits.
// Inside the game nothing changes: its coordinates, layout and sizes stay.

// To be called before the application object is made: chooses Qt's scale
// factor from the work area, unless the user has set Qt's scaling already.
void fitscreen();

// To be called once the application object exists: Qt lays out and takes
// input at a scale below one but paints at one, so that texts and pictures
// are cropped or not drawn at all; this makes every window paint at its scale.
void paintscaled();
