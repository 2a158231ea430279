// SPDX-License-Identifier: MIT
#include "mypushbutton.h"

MyPushButton::MyPushButton(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(80, 80);
}

void MyPushButton::flip()
{
    if (state == 1) {
        setStyleSheet(QStringLiteral("background:black"));
        state = 0;
    } else {
        setStyleSheet(QStringLiteral("background:white"));
        state = 1;
    }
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
