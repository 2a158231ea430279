// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// What the game's three windows share: their fixed size, in the game's own
// pixels, and the face of their texts.
namespace GameLook {

constexpr QSize windowsize(1100, 900);

// The rounded Chinese face that every text of the game asks for.
QString fontfamily();

QFont font(int points, bool bold);

}
