// SPDX-License-Identifier: MIT
#include "decoderrank.h"
#include "fontfallback.h"
#include "fontwarmup.h"
#include "glintegration.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    turnoffglintegration();
    prefermpg123decoder();
    FontWarmup fonts;
    QApplication app(argc, argv);
    fonts.wait();
    installfontfallback();
    MainWindow window;
    window.show();
    return app.exec();
}
