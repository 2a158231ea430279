// SPDX-License-Identifier: MIT
#pragma once

#include "board.h"
#include "clockdisplay.h"
#include "gameclock.h"

#include <QMainWindow>

#include <functional>

class MyPushButton;
class QLabel;
class QMessageBox;
class QPushButton;
class QTimer;
class RecordFile;

// The game window: the board of cell buttons, the four controls, the clock and
// the best time of the mode.
class PlayScene : public QMainWindow
{
    Q_OBJECT

public:
    // The seconds since midnight; tests give a clock of their own.
    using SecondsSource = std::function<unsigned()>;

    explicit PlayScene(QWidget *parent);

    void setbackground();

private:
    friend class SceneDriver;   // the tests' driver, tests/scenedriver.h

    QPushButton *backbtn;
    QPushButton *newbtn;
    QPushButton *hintbtn;
    QPushButton *restorebtn;
    Board model;
    SecondsSource secondsofday;     // seeds the puzzles
    MyPushButton *btns[Board::capacity][Board::capacity] = {};
    QMessageBox *winbox;
    QTimer *timer;
    GameClock starttime;
    QString timetext;
    ClockDisplay *lcd;
    int backn = 0;

public:
    bool hintused = false;      // public: the main window's start handler clears it

private:
    QLabel *bestlabel;
    QLabel *besttitle;
    QString recordtext;

signals:
    void back();

public slots:
    void timeinitial();
    void btnsetting_();
    void updatetime();
    void receivepara(int a, int b);
    void receivebackn(int n);

private:
    void createcontrols();
    void createwinbox();
    void createclock();
    void createbestlabels();
    void buildgrid();
    void settaborder();
    void makeboardstop(MyPushButton *cell);
    void stepfocus(MyPushButton *from, int di, int dj);

    void onback();
    void onrestore();
    void onhint();
    void onnewchallenge();
    void oncellclicked(MyPushButton *cell);

    void repaintgrid();
    void flipneighbours(int i, int j);
    void wincheck();
    void stopclock();
    void resettime();
    void loadrecord();
    void updaterecord();
    bool readrecord(const RecordFile &record);
    void showrecord(const QString &text);

    MyPushButton *boardstop = nullptr;     // the board's one stop in the Tab order
    qint64 lastreading = 0;     // game time of the last clock reading
    qint64 lastpaint = -1;      // game time of the last repaint of the display, -1 for none yet
};
