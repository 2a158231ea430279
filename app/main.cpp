// SPDX-License-Identifier: MIT
#include "decoderrank.h"
#include "fontfallback.h"
#include "fontwarmup.h"
#include "glintegration.h"
#include "mainwindow.h"
#include "musicplayer.h"
#include "runningmark.h"
#include "screenfit.h"
#include "sessionbuswarmup.h"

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
    markrunning();
    turnoffglintegration();
    prefermpg123decoder();
    fitscreen();
    FontWarmup fonts;
    QApplication app(argc, argv);
    const SessionBusWarmup bus;
    fonts.wait();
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
