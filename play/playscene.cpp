// SPDX-License-Identifier: MIT
#include "playscene.h"

#include "background.h"
#include "focusframe.h"
#include "gamelook.h"
#include "layout.h"
#include "mypushbutton.h"
#include "recordfile.h"

#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTime>
#include <QTimer>

namespace {

const QString zerotime = QStringLiteral("00:00:00:000");
// ms between refreshes of the time text; the display repaints once a frame
// (docs/architecture.md#behaviour-kept-on-purpose).
constexpr int clockinterval = 1;
// The display repaints at most every third frame of a 60 Hz screen: a repaint
// of the seven-segment display costs far more than a tick of the clock (the
// figures are in docs/performance.md), the tenths still show each of their
// values, and the hundredths and milliseconds cannot be read at any rate.
constexpr int framemsecs = 50;

unsigned localsecondsofday()
{
    return static_cast<unsigned>(QTime(0, 0, 0, 0).secsTo(QTime::currentTime()));
}

}

PlayScene::PlayScene(QWidget *parent)
    : QMainWindow(parent)
    , secondsofday(localsecondsofday)
{
    // Trace lines, here and below: docs/architecture.md#behaviour-kept-on-purpose.
    qDebug() << hintused;
    setFixedSize(GameLook::windowsize);
    setWindowTitle(Layout::gametitle);
    createcontrols();
    createwinbox();
    createclock();
    createbestlabels();
    new FocusFrame(this);
    // Escape does what 返回 does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, backbtn, &QPushButton::click);
}

void PlayScene::createcontrols()
{
    auto makebutton = [this](const QString &text, const QRect &geometry, void (PlayScene::*handler)()) {
        auto *button = GameLook::flatbutton(this, text, 12, true);
        button->setGeometry(geometry);
        connect(button, &QPushButton::clicked, button, [this, handler] { (this->*handler)(); });
        return button;
    };
    backbtn = makebutton(QStringLiteral("返回"), Layout::backbutton, &PlayScene::onback);
    restorebtn = makebutton(QStringLiteral("恢复"), Layout::restorebutton, &PlayScene::onrestore);
    hintbtn = makebutton(QStringLiteral("提示"), Layout::hintbutton, &PlayScene::onhint);
    newbtn = makebutton(QStringLiteral("新的挑战"), Layout::newbutton, &PlayScene::onnewchallenge);
}

void PlayScene::createwinbox()
{
    winbox = new QMessageBox(this);
    winbox->setWindowIcon(QIcon(QStringLiteral(":/image/icon1.ico")));
    winbox->setWindowTitle(Layout::victorytitle);
    // The victory texts are kept byte for byte: docs/architecture.md#behaviour-kept-on-purpose.
    winbox->setText(QStringLiteral("\n       胜利           "));
    winbox->setInformativeText(QStringLiteral("      "));
    // Tab goes to its button alone: its texts, of which one is blank, are no stops.
    winbox->setTextInteractionFlags(Qt::NoTextInteraction);
    // The keyboard goes back to the control that won the game.
    connect(winbox, &QDialog::finished, this, [this] { activateWindow(); });
}

void PlayScene::createclock()
{
    timer = new QTimer(this);
    lcd = new ClockDisplay(this);
    lcd->setGeometry(Layout::clock);
    lcd->setDigitCount(12);
    lcd->showtime(zerotime);
    connect(timer, SIGNAL(timeout()), this, SLOT(updatetime()));
}

void PlayScene::createbestlabels()
{
    const QFont font = GameLook::font(12, false);
    bestlabel = new QLabel(this);
    bestlabel->setFont(font);
    bestlabel->setTextFormat(Qt::PlainText);   // the file may hold anything, markup too
    bestlabel->setGeometry(Layout::bestlabel);
    besttitle = new QLabel(this);
    besttitle->setFont(font);
    besttitle->setText(QStringLiteral("Best  "));   // blanks and all: docs/architecture.md#behaviour-kept-on-purpose
    besttitle->setGeometry(Layout::besttitle);
}

void PlayScene::setbackground()
{
    Background::apply(this, backn);
}

void PlayScene::receivepara(int a, int b)
{
    model.n = a;
    model.k = b;
    qDebug() << "k";
}

void PlayScene::receivebackn(int n)
{
    backn = n;
}

void PlayScene::btnsetting_()
{
    const Board replaced = model;
    qDebug() << "x";
    model.seed(secondsofday());
    qDebug() << "a";
    model.resetboard();
    qDebug() << "b";
    model.drawscramble();
    qDebug() << "c";
    model.replayscramble();
    model.redrawifsame(replaced);
    qDebug() << model.scramble[0][1];
    qDebug() << "d";
    buildgrid();
    loadrecord();
    qDebug() << "p";
}

void PlayScene::buildgrid()
{
    for (int i = 0; i < model.n; ++i)
        for (int j = 0; j < model.n; ++j) {
            auto *cell = new MyPushButton(nullptr);
            cell->setParent(this);
            cell->col = i;
            cell->row = j;
            cell->showcolour(model.board[i][j]);
            cell->move(Layout::cell(i, j).topLeft());
            btns[i][j] = cell;
            connect(cell, &QPushButton::clicked, cell, [this, cell] { oncellclicked(cell); });
            connect(cell, &MyPushButton::step, cell, [this, cell](int di, int dj) { stepfocus(cell, di, dj); });
            cell->setFocusPolicy(Qt::ClickFocus);
        }
    boardstop = nullptr;
    makeboardstop(btns[0][0]);
    settaborder();
    boardstop->setFocus();
}

// Tab goes 返回, the board, 新的挑战, 提示, 恢复; the board is one stop, the
// square last pressed or moved to, and the arrow keys move within it.
void PlayScene::settaborder()
{
    QWidget *previous = backbtn;
    for (int j = 0; j < model.n; ++j)
        for (int i = 0; i < model.n; ++i) {
            setTabOrder(previous, btns[i][j]);
            previous = btns[i][j];
        }
    setTabOrder(previous, newbtn);
    setTabOrder(newbtn, hintbtn);
    setTabOrder(hintbtn, restorebtn);
}

void PlayScene::makeboardstop(MyPushButton *cell)
{
    if (boardstop == cell)
        return;
    if (boardstop)
        boardstop->setFocusPolicy(Qt::ClickFocus);
    boardstop = cell;
    cell->setFocusPolicy(Qt::StrongFocus);
}

// The arrow keys stop at the edges of the board.
void PlayScene::stepfocus(MyPushButton *from, int di, int dj)
{
    const int i = qBound(0, from->col + di, model.n - 1);
    const int j = qBound(0, from->row + dj, model.n - 1);
    makeboardstop(btns[i][j]);
    btns[i][j]->setFocus(Qt::OtherFocusReason);
}

void PlayScene::oncellclicked(MyPushButton *cell)
{
    const int i = cell->col;
    const int j = cell->row;
    makeboardstop(cell);
    model.click(i, j);
    flipneighbours(i, j);
    wincheck();
}

void PlayScene::onback()
{
    emit back();
    for (int i = 0; i < model.n; ++i)
        for (int j = 0; j < model.n; ++j) {
            delete btns[i][j];
            btns[i][j] = nullptr;
        }
    boardstop = nullptr;
    resettime();
}

void PlayScene::onrestore()
{
    model.restore();
    repaintgrid();
}

void PlayScene::onhint()
{
    hintused = true;
    const std::optional<Square> square = model.hint();
    if (!square)
        return;
    btns[square->i][square->j]->flip();
    flipneighbours(square->i, square->j);
    wincheck();
}

void PlayScene::onnewchallenge()
{
    hintused = false;
    resettime();
    timeinitial();
    const Board replaced = model;
    model.resetboard();
    model.randomscramble(secondsofday());
    model.replayscramble();
    model.redrawifsame(replaced);
    repaintgrid();
}

void PlayScene::repaintgrid()
{
    for (int i = 0; i < model.n; ++i)
        for (int j = 0; j < model.n; ++j)
            btns[i][j]->showcolour(model.board[i][j]);
}

void PlayScene::flipneighbours(int i, int j)
{
    if (i > 0)
        btns[i - 1][j]->flip();
    if (i < model.n - 1)
        btns[i + 1][j]->flip();
    if (j > 0)
        btns[i][j - 1]->flip();
    if (j < model.n - 1)
        btns[i][j + 1]->flip();
}

void PlayScene::wincheck()
{
    if (!model.allwhite())
        return;
    winbox->show();
    stopclock();
    // The time text wraps after a day, and a wrapped time would be a best time nobody can beat.
    if (!hintused && lastreading < GameClock::day)
        updaterecord();
}

void PlayScene::timeinitial()
{
    timer->start(clockinterval);
    starttime.start();
    lastreading = 0;
    lastpaint = -1;
}

void PlayScene::updatetime()
{
    lastreading = starttime.elapsed();
    timetext = GameClock::format(lastreading);
    if (lastpaint < 0 || lastreading - lastpaint >= framemsecs) {
        lcd->showtime(timetext);
        lastpaint = lastreading;
    }
}

// A winning click takes one last reading, so that the frozen display, the text
// compared with the record and the moment of the win are the same.
void PlayScene::stopclock()
{
    if (timer->isActive()) {
        lastreading = starttime.elapsed();
        timetext = GameClock::format(lastreading);
        timer->stop();
    }
    lcd->showtime(timetext);
}

void PlayScene::resettime()
{
    timer->stop();
    lcd->showtime(zerotime);
}

void PlayScene::loadrecord()
{
    const RecordFile record(model.n, model.k);
    if (!record.modehasfile())
        return;
    const bool traced = model.n == 7 && model.k == 21;
    if (traced)
        qDebug() << "721";
    if (!readrecord(record)) {
        if (traced)
            qDebug() << "ai";
    } else if (traced) {
        qDebug() << recordtext;
    }
}

// Shows what the file holds; a file that cannot be read counts as no record.
bool PlayScene::readrecord(const RecordFile &record)
{
    QString text;
    const bool read = record.read(&text);
    showrecord(text);
    return read;
}

void PlayScene::showrecord(const QString &text)
{
    recordtext = text;
    bestlabel->setText(recordtext);
}

void PlayScene::updaterecord()
{
    const RecordFile record(model.n, model.k);
    if (!record.modehasfile()) {
        qDebug() << timetext.compare(recordtext, Qt::CaseSensitive);
        return;
    }
    // Another copy of the game, or the player, may have changed the file since
    // this game started: the winning time is compared with what it holds now.
    const RecordFile::Comparison win = record.storeifbetter(timetext);
    showrecord(win.held);
    qDebug() << win.order;
    if (!win.beaten)
        return;
    QString text;
    if (!record.read(&text))
        return;
    recordtext = text;
    qDebug() << recordtext;
    bestlabel->setText(recordtext);
}
