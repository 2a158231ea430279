// SPDX-License-Identifier: MIT
#pragma once

#include "desktop.h"

#include <QVector>

// The game's windows on a desktop, told apart by their titles.
bool isgamewindow(const XWindow &window);       // the start, play or rules window
QVector<XWindow> gamewindows(Desktop &desktop);  // those of them that are visible
QVector<XWindow> popups(Desktop &desktop);       // the visible menus and message boxes but the victory box
