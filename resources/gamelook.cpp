// SPDX-License-Identifier: MIT
#include "gamelook.h"

#include <QPushButton>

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

QPushButton *GameLook::flatbutton(QWidget *parent, const QString &text, int points, bool bold)
{
    auto *button = new QPushButton(parent);
    button->setText(text);
    button->setFont(font(points, bold));
    button->setFlat(true);
    return button;
}
