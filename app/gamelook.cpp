// SPDX-License-Identifier: MIT
#include "gamelook.h"

// Builds the fonts of the game's texts from one family name, a point size and a weight.
QString GameLook::fontfamily()
{
    return QStringLiteral("幼圆");
}

QFont GameLook::font(int points, bool bold)
{
    QFont font(fontfamily(), points);
    if (bold)
        font.setWeight(QFont::Bold);
    return font;
}
