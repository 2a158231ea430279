// SPDX-License-Identifier: MIT
// The floor any Qt 5 widget program stands on: a bare fixed 1100 x 900 main
// window, optionally with an idle 1 ms timer. The game is measured against it.
#include "layout.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFixedSize(GameLook::windowsize);
    window.setWindowTitle(QStringLiteral("Bare"));
    QTimer timer;
    if (app.arguments().contains(QStringLiteral("--timer"))) {
        QObject::connect(&timer, &QTimer::timeout, [] {});
        timer.start(1);
    }
    window.show();
    return app.exec();
}
