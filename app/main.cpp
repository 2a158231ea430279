// SPDX-License-Identifier: MIT
#include "decoderrank.h"
#include "fontfallback.h"
#include "glintegration.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    turnoffglintegration();
    prefermpg123decoder();
    QApplication app(argc, argv);
    installfontfallback();
    MainWindow window;
    window.show();
    return app.exec();
}
