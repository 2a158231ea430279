// SPDX-License-Identifier: MIT
#include "commandline.h"
#include "mainwindow.h"
#include "musicplayer.h"
#include "screenfit.h"
#include "startup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

static int play(QApplication &app)
{
    MainWindow window;
    centrefittedwindow(&window);
    window.show();
    return app.exec();
}

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = answerinformation(argc, argv))
        return *status;
    StartUp startup(argc, argv);
    QApplication app(argc, argv);
    startup.applicationmade();
    const int result = play(app);
    // A music thread stuck in the sound system may hold locks that the exit
    // handlers wait for, and runs code they would unload.
    if (MusicPlayer::stranded()) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
