// SPDX-License-Identifier: MIT
#include "mypushbutton.h"

#include "cellaccessible.h"

#include <QKeyEvent>

MyPushButton::MyPushButton(QWidget *parent)
    : QPushButton(parent)
{
    CellAccessible::install();
    setFixedSize(80, 80);
}

void MyPushButton::flip()
{
    showcolour(state == 1 ? 0 : 1);
}

// The constructor leaves state unset, so a new cell needs this call before flip() can read it.
void MyPushButton::showcolour(int colour)
{
    state = colour;
    setStyleSheet(colour == 1 ? QStringLiteral("background:white") : QStringLiteral("background:black"));
    // Must follow the store to state, from which a reader's query takes the name and the checked
    // flag.
    CellAccessible::tellcolour(this);
}

void MyPushButton::nextCheckState()
{
    flip();
}

void MyPushButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        emit step(-1, 0);
        break;
    case Qt::Key_Right:
        emit step(1, 0);
        break;
    case Qt::Key_Up:
        emit step(0, -1);
        break;
    case Qt::Key_Down:
        emit step(0, 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without this test, holding the key down would flip the square and its neighbours again
        // and again.
        if (!event->isAutoRepeat())
            click();
        break;
    default:
        QPushButton::keyPressEvent(event);
    }
}
