// SPDX-License-Identifier: MIT
#pragma once

// The window system Qt shows the game's windows on.
enum class WindowSystem { x11, wayland, windows, other };

// Chooses the window system as Qt will, from the arguments Qt reads
// (-platform, -display) and the environment (QT_QPA_PLATFORM, then the
// session's XDG_SESSION_TYPE, Wayland before X11, X11 by default), trying
// each in Qt's order: Wayland where Qt's Wayland plug-in is installed and a
// compositor answers at WAYLAND_DISPLAY, X11 where the X server answers.
// Where none of them can be reached, Qt would abort the program with a core
// dump: this says so on standard error in one line instead, and ends the game
// with status 1. To be called before the application object is made.
WindowSystem requiredisplay(int argc, char *argv[]);
