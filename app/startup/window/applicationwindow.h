// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Correctness: the play scene and the rules window are children of the start screen, and
// Qt makes a top-level child's native window a transient of its parent's: on
// Windows an owned window, which gets no taskbar button of its own. From now
// on `window` is shown as a window of its own for the window system, with its
// taskbar button, while it stays the start screen's child and dies with it.
void makeapplicationwindow(QWidget *window);
