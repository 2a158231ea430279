// SPDX-License-Identifier: MIT
#pragma once

#include "gamefolder.h"
#include "logcapture.h"
#include "mainwindow.h"
#include "musicdriver.h"
#include "scenedriver.h"

class JiaoCheng;
class QPushButton;
class QWidget;

// The start screen as a player finds it: shown, in a temporary game folder,
// with the debug log captured, and its two other windows at hand, the play
// scene with the tests' driver too.
struct StartScreen
{
    StartScreen();

    GameFolder folder;
    LogCapture log;
    MainWindow window;
    PlayScene *scene;
    SceneDriver game{*scene};
    JiaoCheng *tutorial;
    MusicThreadSettles musicsettles{window};
};

// The push button of `window` that shows `text`, or none.
QPushButton *findbutton(QWidget *window, const QString &text);
