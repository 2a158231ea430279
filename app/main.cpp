// SPDX-License-Identifier: MIT
#include "fontfallback.h"
#include "glintegration.h"
#include "mainwindow.h"
#include "screenfit.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    turnoffglintegration();
    fitscreen();
    QApplication app(argc, argv);
    paintscaled();
    installfontfallback();
    MainWindow window;
    window.show();
    return app.exec();
}
