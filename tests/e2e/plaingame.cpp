// SPDX-License-Identifier: MIT
// The game as it starts without fitting itself to the screen: the picture it
// shows where the screen holds its windows, to compare the game with.
#include "fontfallback.h"
#include "glintegration.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    turnoffglintegration();
    QApplication app(argc, argv);
    installfontfallback();
    MainWindow window;
    window.show();
    return app.exec();
}
