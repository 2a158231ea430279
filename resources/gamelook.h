// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QImage;
class QPushButton;
class QWidget;

// What the game's three windows share: their fixed size, in the game's own
// pixels, and the face of their texts.
namespace GameLook {

constexpr QSize windowsize(1100, 900);

// The focus ring (FocusFrame): three bands, dark, amber and light, each a
// third of its width, its outer edge `focusinset` inside the control.
constexpr int focusinset = 3;
constexpr int focuswidth = 6;
constexpr QRgb focusdark = 0xff201400;
constexpr QRgb focusamber = 0xffffb300;
constexpr QRgb focuslight = 0xfffff6d8;

// The rounded Chinese face that every text of the game asks for.
QString fontfamily();

QFont font(int points, bool bold);

// A picture for a window drawn at `ratio` of the screen's pixels to the
// game's (1.5 at 150 %): above one, enlarged smoothly once, so that painting
// it copies pixels and shows no repeated ones. Any thread may call it.
QImage enlarged(const QImage &image, qreal ratio);

// A text button of the game: flat, so that only its text shows on the
// background, in the game's face at `points`, bold or not.
QPushButton *flatbutton(QWidget *parent, const QString &text, int points, bool bold);

}
