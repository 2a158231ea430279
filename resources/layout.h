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

// The start screen. Each button stands where the product of the window's
// size and a factor, less a share of its first width of 100 pixels, truncated
// toward zero, has always put it: 游戏说明 at 900 x 0.7, which is a hair below
// 630 in binary floating point, at y 629
// (docs/architecture.md#behaviour-kept-on-purpose).
const QRect startbutton(500, 450, 150, 80);
const QRect tutorialbutton(500, 629, 150, 80);
const QRect backgroundbutton(45, 720, 150, 80);
const QRect musicbutton(45, 810, 150, 80);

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

}
