// SPDX-License-Identifier: MIT
#include "applicationwindow.h"

#include <QWidget>
#include <QWindow>

void makeapplicationwindow(QWidget *window)
{
    window->winId();    // makes the native window, and with it the transient link
    window->windowHandle()->setTransientParent(nullptr);
}
