// SPDX-License-Identifier: MIT
#pragma once

#include "gamelook.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Where the game puts things, in the client area of its 1100 x 900 windows.
namespace Layout {

const QString gametitle = QStringLiteral("Tessarine");
const QString tutorialtitle = QStringLiteral("游戏说明");
const QString victorytitle = QStringLiteral("棒棒哒");
constexpr QSize windowsize = GameLook::windowsize;

// The start screen.
const QRect startbutton(500, 450, 150, 80);
const QRect tutorialbutton(500, 629, 150, 80);
const QRect backgroundbutton(45, 720, 150, 80);
const QRect musicbutton(45, 810, 150, 80);
const QPoint gamemenu(20, 10);
const int soundbuttonx = 20;        // its y depends on the heights of the menu bar and the tool bar
const int soundbuttonside = 61;

// The play scene.
const QRect backbutton(0, 0, 150, 80);
const QRect newbutton(870, 300, 150, 80);
const QRect hintbutton(870, 400, 150, 80);
const QRect restorebutton(870, 500, 150, 80);
const QRect clock(820, 100, 240, 80);
const QRect besttitle(800, 600, 240, 80);
const QRect bestlabel(880, 600, 240, 80);
inline QRect cell(int i, int j) { return QRect(100 + 88 * i, 100 + 88 * j, 80, 80); }
inline QRect board(int n) { return QRect(100, 100, 88 * n - 8, 88 * n - 8); }

// The tutorial.
const QRect tutorialback(0, 0, 100, 60);
const QRect ruleslabel(60, 60, 1000, 300);
const QRect beforelabel(100, 360, 300, 300);
const QRect captionlabel(400, 460, 300, 100);
const QRect afterlabel(640, 360, 300, 300);
const QRect decorationlabel(950, 750, 150, 150);
// Its pictures (300 x 251, 300 x 247 and 150 x 130) are centred vertically in
// their labels, the odd pixel going above.
const QPoint beforepicture(beforelabel.x(), beforelabel.y() + (beforelabel.height() - 251 + 1) / 2);
const QPoint afterpicture(afterlabel.x(), afterlabel.y() + (afterlabel.height() - 247 + 1) / 2);
const QPoint decoration(decorationlabel.x(), decorationlabel.y() + (decorationlabel.height() - 130 + 1) / 2);

// Free of widgets in all three windows, so that it shows only the background.
const QRect plainbackground(300, 720, 500, 140);

}
