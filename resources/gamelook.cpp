// SPDX-License-Identifier: MIT
#include "gamelook.h"

#include <QImage>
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

QImage GameLook::enlarged(const QImage &image, qreal ratio)
{
    if (ratio <= 1 || image.isNull())
        return image;
    QImage large = image.scaled(image.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Records the ratio with the added pixels: a plain 100 x 100 picture at 1.5 holds 150 x 150
    // pixels but is still laid out as 100 x 100.
    large.setDevicePixelRatio(ratio);
    return large;
}

QPushButton *GameLook::flatbutton(QWidget *parent, const QString &text, int points, bool bold)
{
    // The parent deletes the button; without a parent that falls to the caller.
    auto *button = new QPushButton(parent);
    button->setText(text);
    button->setFont(font(points, bold));
    button->setFlat(true);
    return button;
}
