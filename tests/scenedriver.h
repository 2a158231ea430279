// SPDX-License-Identifier: MIT
#pragma once

#include "playscene.h"

class MyPushButton;
class QLabel;
class QMessageBox;
class QTimer;

// Plays the scene as the start screen does, and reads what it shows: the one
// way the tests reach into the scene.
class SceneDriver
{
public:
    explicit SceneDriver(PlayScene &scene);

    void start(int n, int k);                   // as 开始游戏 does
    void setsecondsource(PlayScene::SecondsSource source);
    void setgameclock(GameClock clock);

    const Board &board() const;                 // the rules' state of the game
    MyPushButton *cell(int i, int j) const;     // none where the board has no square
    QMessageBox *winbox() const;
    QTimer *timer() const;
    ClockDisplay *clock() const;
    QString timetext() const;
    QString recordtext() const;
    QLabel *bestlabel() const;
    QLabel *besttitle() const;
    int backgroundindex() const;

    QString gridmismatch() const;               // empty when every cell shows the board
    void clicksolution();                       // clicks every pending square with the mouse
    bool lcdshows(const QString &text) const;   // the clock looks as a display of text does

private:
    PlayScene &scene;
};
