// SPDX-License-Identifier: MIT
#include "fontfallback.h"
#include "glintegration.h"
#include "mainwindow.h"
#include "musicplayer.h"
#include "screenfit.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

static int play(QApplication &app)
{
    MainWindow window;
    window.show();
    return app.exec();
}

int main(int argc, char *argv[])
{
    turnoffglintegration();
    fitscreen();
    QApplication app(argc, argv);
    paintscaled();
    installfontfallback();
    const int result = play(app);
    // A music thread stuck in the sound system may hold locks that the exit
    // handlers wait for, and runs code they would unload.
    if (MusicPlayer::stranded()) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
