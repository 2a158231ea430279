// SPDX-License-Identifier: MIT
#include "fontfallback.h"
#include "glintegration.h"
#include "mainwindow.h"
#include "runningmark.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    markrunning();
    turnoffglintegration();
    QApplication app(argc, argv);
    installfontfallback();
    MainWindow window;
    window.show();
    return app.exec();
}
