// SPDX-License-Identifier: MIT
#include "mypushbutton.h"

// Paints a square white or black; flip() works from the stored state, so showcolour() has to run
// before the first flip.
MyPushButton::MyPushButton(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(80, 80);
}

void MyPushButton::flip()
{
    showcolour(state == 1 ? 0 : 1);
}

void MyPushButton::showcolour(int colour)
{
    state = colour;
    setStyleSheet(colour == 1 ? QStringLiteral("background:white") : QStringLiteral("background:black"));
}

void MyPushButton::nextCheckState()
{
    flip();
}
