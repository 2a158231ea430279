// SPDX-License-Identifier: MIT
#pragma once

#include "layout.h"

#include <QPoint>
#include <QRect>

// Where the tests look on the game's windows, in the client area as
// resources/layout.h has it, at places no window of the game sets itself:
// the toolkit lays out the menu bar, the form app/mainwindow.ui.in places the
// loudspeaker, and the pictures' own sizes place them in their labels.
namespace TestLayout {

// Within the title of the 游戏 menu.
const QPoint gamemenu(20, 10);
// The loudspeaker's left edge and side; its top depends on the heights of the
// menu bar and the tool bar.
const int soundbuttonx = 20;
const int soundbuttonside = 61;

// The rules window's pictures (300 x 251, 300 x 247 and 150 x 130) are
// centred vertically in their labels, the odd pixel going above.
const QPoint beforepicture(Layout::beforelabel.x(), Layout::beforelabel.y() + (Layout::beforelabel.height() - 251 + 1) / 2);
const QPoint afterpicture(Layout::afterlabel.x(), Layout::afterlabel.y() + (Layout::afterlabel.height() - 247 + 1) / 2);
const QPoint decoration(Layout::decorationlabel.x(), Layout::decorationlabel.y() + (Layout::decorationlabel.height() - 130 + 1) / 2);

// Free of widgets in all three windows, so that it shows only the background.
const QRect plainbackground(300, 720, 500, 140);

}
