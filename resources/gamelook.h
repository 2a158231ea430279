// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

// What the game's three windows share: their fixed size, in the game's own
// pixels, and the face of their texts.
namespace GameLook {

constexpr QSize windowsize(1100, 900);

// The rounded Chinese face that every text of the game asks for.
QString fontfamily();

QFont font(int points, bool bold);

// A text button of the game: flat, so that only its text shows on the
// background, in the game's face at `points`, bold or not.
QPushButton *flatbutton(QWidget *parent, const QString &text, int points, bool bold);

}
