// SPDX-License-Identifier: MIT
#pragma once

#include "grid.h"
#include "mode.h"
#include "musicdriver.h"
#include "scenedriver.h"

#include <QRect>
#include <QString>

#include <random>

class JiaoCheng;
class MainWindow;
class MyPushButton;
class QWidget;

// Gives the three windows random inputs as a player would, with the mouse and
// the keyboard, and keeps track of what they must show afterwards.
class Player
{
public:
    Player(MainWindow &window, unsigned seed);

    QString step();                 // one input; returns what it was
    QString inconsistency() const;  // empty while the windows show what they must
    QString tally() const;          // how many games were dealt and won

private:
    enum class Screen { start, game, rules };

    int below(int bound);
    QString onstart();
    QString ingame();
    QString onrules();
    QString closewinbox();

    QString startgame();
    QString choosemode();
    QString choosemodebymenu();
    QString openrules();
    QString nextbackground();
    QString nextmusic();
    QString switchsound();
    QString touchcell();
    QString hint();
    QString restore();
    QString newchallenge();
    QString back();
    QString solve();
    QString touchnothing(QWidget *target);

    void doubleclick(MyPushButton *cell);
    void aftercellclick(int i, int j);
    void afterwin();
    void deal();
    Grid black() const;

    QString windowproblem() const;
    QString sceneproblem() const;
    QString boardproblem() const;
    QString recordproblem() const;
    QString musicproblem() const;

    MainWindow &window;
    PlayScene *scene;
    SceneDriver game;
    JiaoCheng *rules;
    MusicDriver music;
    std::mt19937 random;
    QRect place;
    Screen screen = Screen::start;
    // The board the inputs must have made, worked out apart from the game's
    // model: the chosen mode, the squares the puzzle was made of, and the
    // squares still to click, of which the black squares follow.
    const Mode *mode = Mode::all;
    Grid scramble;
    Grid pending;
    bool winboxshown = false;
    bool clockrunning = false;
    bool hinted = false;
    bool justwon = false;
    int track = 0;
    bool soundoff = false;
    bool musictouched = false;
    int games = 0;
    int wins = 0;
};
