// SPDX-License-Identifier: MIT
#include "player.h"

#include "cellinput.h"
#include "jiaocheng.h"
#include "mainwindow.h"
#include "musictracks.h"
#include "mypushbutton.h"
#include "playscene.h"
#include "scenedriver.h"
#include "startscreen.h"
#include "testfiles.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <iterator>

namespace {

// Presses Down until the menu's current entry is the one of the text.
void walkto(QMenu *menu, const char *text)
{
    // The current entry is checked before each press, so a menu already on the right entry gets no
    // key. With three entries, none current and the third wanted, three presses reach it just as
    // the loop ends. A text that no entry has ends the loop too, without a report.
    const QString wanted = QString::fromUtf8(text);
    for (int step = 0; step < menu->actions().size(); ++step) {
        if (menu->activeAction() && menu->activeAction()->text() == wanted)
            return;
        QTest::keyClick(menu, Qt::Key_Down);
    }
}

// The squares of the board's n x n block for which `test(i, j)` holds.
template <typename Test>
Grid gridwhere(int n, Test test)
{
    Grid grid(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            grid.set(i, j, test(i, j));
    return grid;
}

// The inputs on a cell but the double click, and whether each clicks it.
struct CellTouch
{
    CellInput input;
    const char *name;
    // Decides whether touchcell counts the input as a click, so a wrong value here shows up as a
    // board mismatch.
    bool clicks;
};
const CellTouch celltouches[] = {
    {CellInput::leftclick, "left click", true},
    {CellInput::rightclick, "right click", false},
    {CellInput::middleclick, "middle click", false},
    {CellInput::dragoff, "press dragged off", false},
    {CellInput::dragback, "press dragged off and back", true},
    {CellInput::space, "Space", true},
    {CellInput::enter, "Return", true},
};

}

// The window must already hold its PlayScene, because game dereferences the pointer at once; scene
// is therefore declared before game in the class. The geometry taken here is the one windowproblem
// demands from then on, so the window must be in its final place. The seed fixes the draws made
// here, but not the puzzles, which the game draws itself.
Player::Player(MainWindow &window, unsigned seed)
    : window(window)
    , scene(window.findChild<PlayScene *>())
    , game(*scene)
    , rules(window.findChild<JiaoCheng *>())
    , music(window)
    , random(seed)
    , place(window.geometry())
{
}

int Player::below(int bound)
{
    // The distribution includes both ends, hence bound - 1: below(3) gives 0, 1 or 2. The bound
    // must be at least 1.
    return std::uniform_int_distribution<int>(0, bound - 1)(random);
}

QString Player::step()
{
    // A win is checked against the record just after the step that made it; the next step clears
    // the mark.
    justwon = false;
    if (winboxshown)
        return closewinbox();
    switch (screen) {
    case Screen::start:
        return onstart();
    case Screen::game:
        return ingame();
    case Screen::rules:
        return onrules();
    }
    return QString();
}

QString Player::onstart()
{
    // The limits are cumulative, so the gaps between them are the weights: 18 in 54 start a game,
    // 12 trigger a mode, 4 choose one by menu. A pick of 33 passes 18 and 30 and lands on the
    // menu.
    const int pick = below(54);
    if (pick < 18)
        return startgame();
    if (pick < 30)
        return choosemode();
    if (pick < 34)
        return choosemodebymenu();
    if (pick < 40)
        return openrules();
    if (pick < 47)
        return nextbackground();
    if (pick < 49)
        return nextmusic();
    if (pick < 51)
        return switchsound();
    return touchnothing(window.centralWidget());
}

QString Player::ingame()
{
    // Cell inputs take 72 of 100 picks, so that boards get well mixed between the rarer buttons;
    // solve, with 2, makes sure that some games are won.
    const int pick = below(100);
    if (pick < 72)
        return touchcell();
    if (pick < 80)
        return hint();
    if (pick < 86)
        return restore();
    if (pick < 90)
        return newchallenge();
    if (pick < 94)
        return back();
    if (pick < 96)
        return solve();
    return touchnothing(scene);
}

QString Player::onrules()
{
    if (below(5) == 0)
        return touchnothing(rules);
    QTest::mouseClick(findbutton(rules, QStringLiteral("返回")), Qt::LeftButton);
    screen = Screen::start;
    return QStringLiteral("back from the rules");
}

// The box is application modal: until it is closed no other window takes input.
QString Player::closewinbox()
{
    // Closing the box leaves the game open with its clock stopped: clockrunning stays false until
    // another puzzle is dealt.
    winboxshown = false;
    switch (below(3)) {
    case 0:
        QTest::keyClick(game.winbox(), Qt::Key_Escape);
        return QStringLiteral("Escape on the victory box");
    case 1:
        QTest::keyClick(game.winbox(), Qt::Key_Return);
        return QStringLiteral("Return on the victory box");
    default:
        QTest::mouseClick(game.winbox()->buttons().value(0), Qt::LeftButton);
        return QStringLiteral("OK on the victory box");
    }
}

QString Player::startgame()
{
    QTest::mouseClick(findbutton(&window, QStringLiteral("开始游戏")), Qt::LeftButton);
    screen = Screen::game;
    hinted = false;
    clockrunning = true;
    // Must follow the click, which makes the game draw the puzzle that deal copies.
    deal();
    return QStringLiteral("start %1/%2").arg(mode->n).arg(mode->k);
}

QString Player::choosemode()
{
    // sceneproblem compares the mode with the game's board on the start screen too, so the choice
    // has to reach the model at once, not when the next game starts.
    mode = &Mode::all[below(Mode::count)];
    window.findChild<QAction *>(QLatin1String(mode->action))->trigger();
    return QStringLiteral("mode %1").arg(QLatin1String(mode->action));
}

// Opens 游戏 with the mouse and walks to the mode with the arrow keys.
QString Player::choosemodebymenu()
{
    mode = &Mode::all[below(Mode::count)];
    QMenuBar *bar = window.menuBar();
    QAction *game = bar->actions().value(0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(game).center());
    QMenu *sizes = game->menu();
    walkto(sizes, mode->size);
    // Right opens the submenu of the current size, whose action then leads to the tiers' menu.
    QTest::keyClick(sizes, Qt::Key_Right);
    QMenu *tiers = sizes->activeAction()->menu();
    walkto(tiers, mode->tier);
    QTest::keyClick(tiers, Qt::Key_Return);
    return QStringLiteral("menu mode %1").arg(QLatin1String(mode->action));
}

QString Player::openrules()
{
    QTest::mouseClick(findbutton(&window, QStringLiteral("游戏说明")), Qt::LeftButton);
    screen = Screen::rules;
    return QStringLiteral("open the rules");
}

QString Player::nextbackground()
{
    QTest::mouseClick(findbutton(&window, QStringLiteral("切换背景")), Qt::LeftButton);
    return QStringLiteral("next background");
}

QString Player::nextmusic()
{
    QTest::mouseClick(music.nextbutton, Qt::LeftButton);
    // Wraps after the last track: with three tracks, 2 is followed by 0.
    track = (track + 1) % static_cast<int>(musictracks().size());
    // Changing the track also turns the sound back on, so a muted player must be heard again.
    soundoff = false;
    // From here on musicproblem no longer accepts a missing player.
    musictouched = true;
    return QStringLiteral("next music");
}

QString Player::switchsound()
{
    QTest::mouseClick(music.soundbutton, Qt::LeftButton);
    soundoff = !soundoff;
    musictouched = true;
    return QStringLiteral("loudspeaker");
}

QString Player::touchcell()
{
    const int i = below(mode->n);
    const int j = below(mode->n);
    MyPushButton *cell = game.cell(i, j);
    if (!cell)
        return QStringLiteral("no cell at %1,%2").arg(i).arg(j);
    // One pick more than the table has entries: with its seven inputs, 0 to 6 choose from the
    // table and 7 is the double click.
    const int pick = below(int(std::size(celltouches)) + 1);
    if (pick == int(std::size(celltouches))) {
        doubleclick(cell);
        return QStringLiteral("double click on cell %1,%2").arg(i).arg(j);
    }
    const CellTouch &touch = celltouches[pick];
    // The point lies between 1 and 78 in both directions, which keeps it off the cell's top and
    // left edges.
    press(cell, touch.input, QPoint(1 + below(78), 1 + below(78)));
    if (touch.clicks)
        aftercellclick(i, j);
    return QStringLiteral("%1 on cell %2,%3").arg(QLatin1String(touch.name)).arg(i).arg(j);
}

// Press, release, double-click press, release: two clicks, unless the first
// one wins and the victory box takes the input.
void Player::doubleclick(MyPushButton *cell)
{
    const int i = cell->col;
    const int j = cell->row;
    QTest::mouseClick(cell, Qt::LeftButton);
    aftercellclick(i, j);
    if (winboxshown)
        return;
    QTest::mouseDClick(cell, Qt::LeftButton);
    QTest::mouseRelease(cell, Qt::LeftButton);
    aftercellclick(i, j);
}

void Player::aftercellclick(int i, int j)
{
    // Clicking a square twice cancels out, so a click on a pending square settles it and one on
    // any other square adds it.
    pending.set(i, j, !pending.at(i, j));
    // The win is judged by the black squares, not by pending being empty, because different sets
    // of clicks can leave the same board white.
    if (black().count() == 0)
        afterwin();
}

Grid Player::black() const
{
    // Worked out afresh from an empty grid: the clicks that would solve the board are the same
    // ones that would make it from white, in any order.
    return afterclicks(Grid(mode->n), pending);
}

void Player::afterwin()
{
    // Counts wins, not games won: clicking a cell twice after closing the box turns the board
    // white again and counts once more.
    ++wins;
    winboxshown = true;
    clockrunning = false;
    justwon = true;
}

QString Player::hint()
{
    QTest::mouseClick(findbutton(scene, QStringLiteral("提示")), Qt::LeftButton);
    // Set before the click is counted, and even if nothing is pending, so a game won by the hint
    // itself is exempt from the record check.
    hinted = true;
    // The game's hint clicks the first square still to click, column by column.
    const QVector<QPoint> squares = pending.squares();
    if (squares.isEmpty())
        return QStringLiteral("hint with nothing pending");
    const QPoint square = squares.first();
    aftercellclick(square.x(), square.y());
    return QStringLiteral("hint at %1,%2").arg(square.x()).arg(square.y());
}

QString Player::restore()
{
    QTest::mouseClick(findbutton(scene, QStringLiteral("恢复")), Qt::LeftButton);
    // Only the squares go back. The hint mark stays, and a clock stopped by a win stays stopped.
    pending = scramble;
    return QStringLiteral("restore");
}

QString Player::newchallenge()
{
    QTest::mouseClick(findbutton(scene, QStringLiteral("新的挑战")), Qt::LeftButton);
    hinted = false;
    clockrunning = true;
    deal();
    return QStringLiteral("new challenge");
}

QString Player::back()
{
    QTest::mouseClick(findbutton(scene, QStringLiteral("返回")), Qt::LeftButton);
    screen = Screen::start;
    clockrunning = false;
    return QStringLiteral("back from the game");
}

// Clicks the squares the inputs have left pending, in scan order, with the
// mouse. A board of 5 can turn white before the last of them: then the
// victory box takes the input.
QString Player::solve()
{
    // A copy, because aftercellclick changes pending while the loop runs.
    const QVector<QPoint> squares = pending.squares();
    for (const QPoint &square : squares) {
        if (winboxshown)
            break;
        QTest::mouseClick(game.cell(square.x(), square.y()), Qt::LeftButton);
        aftercellclick(square.x(), square.y());
    }
    return QStringLiteral("solve");
}

QString Player::touchnothing(QWidget *target)
{
    // Five pixels from the right edge at half height, where the click is expected to meet no
    // control.
    const QPoint empty(target->width() - 5, target->height() / 2);
    if (below(2) == 0) {
        QTest::mouseClick(target, Qt::LeftButton, {}, empty);
        return QStringLiteral("click beside the controls");
    }
    QTest::qWait(1 + below(3));
    return QStringLiteral("wait");
}

// The scramble is drawn from the clock; it is taken from the game as drawn
// and then checked against the mode and the board.
void Player::deal()
{
    ++games;
    // Copied once per deal; boardproblem later compares it with the game's scramble, so a puzzle
    // that changes in mid-game is noticed.
    scramble = gridwhere(mode->n, [this](int i, int j) { return game.board().scramble[i][j]; });
    pending = scramble;
}

QString Player::tally() const
{
    return QStringLiteral("%1 games dealt, %2 won").arg(games).arg(wins);
}

QString Player::inconsistency() const
{
    // The first problem found is returned, windows before music before the scene.
    QString problem = windowproblem();
    if (problem.isEmpty())
        problem = musicproblem();
    return problem.isEmpty() ? sceneproblem() : problem;
}

QString Player::windowproblem() const
{
    // The order must be that of the Screen values, since the screen expected is used as an index
    // below.
    QWidget *const windows[] = {&window, scene, rules};
    QWidget *visible = nullptr;
    for (QWidget *candidate : windows)
        if (candidate->isVisible()) {
            if (visible)
                return QStringLiteral("both %1 and %2 are visible").arg(visible->metaObject()->className(), candidate->metaObject()->className());
            visible = candidate;
        }
    if (!visible)
        return QStringLiteral("no window is visible");
    QWidget *const wanted = windows[static_cast<int>(screen)];
    if (visible != wanted)
        return QStringLiteral("%1 is visible instead of %2").arg(visible->metaObject()->className(), wanted->metaObject()->className());
    // The three windows take each other's place, so whichever is visible must have the geometry
    // the first one had at the beginning.
    if (visible->geometry() != place)
        return QStringLiteral("the visible window has moved");
    for (const QMenu *menu : window.findChildren<QMenu *>())
        if (menu->isVisible())
            return QStringLiteral("menu %1 stays open").arg(menu->objectName());
    return QString();
}

QString Player::sceneproblem() const
{
    const int cells = scene->findChildren<MyPushButton *>().size();
    // Checked on the start and rules screens too, where the mode may just have been changed.
    if (game.board().n != mode->n || game.board().k != mode->k)
        return QStringLiteral("mode %1/%2 chosen, expected %3/%4").arg(game.board().n).arg(game.board().k).arg(mode->n).arg(mode->k);
    // Away from the game there must be no cells, no running timer and no victory box; pending and
    // hinted may be left over from the last game and are not compared.
    if (screen != Screen::game) {
        if (cells != 0)
            return QStringLiteral("%1 cells outlive the game").arg(cells);
        if (game.timer()->isActive())
            return QStringLiteral("the clock runs without a game");
        return game.winbox()->isVisible() ? QStringLiteral("victory box without a game") : QString();
    }
    if (cells != mode->n * mode->n)
        return QStringLiteral("%1 cells on a board of %2").arg(cells).arg(mode->n);
    // Two links make the check complete: gridmismatch ties the cells to the model, and
    // boardproblem ties the model to the inputs.
    QString problem = game.gridmismatch();
    if (problem.isEmpty())
        problem = boardproblem();
    if (!problem.isEmpty())
        return problem;
    if (game.winbox()->isVisible() != winboxshown)
        return winboxshown ? QStringLiteral("no victory box after the win") : QStringLiteral("victory box without a win");
    if (game.timer()->isActive() != clockrunning)
        return clockrunning ? QStringLiteral("the clock has stopped") : QStringLiteral("the clock runs after the win");
    if (scene->hintused != hinted)
        return QStringLiteral("the game is %1 as hinted").arg(scene->hintused ? "marked" : "not marked");
    return recordproblem();
}

// The game's model of the mode chosen against the one worked out here.
QString Player::boardproblem() const
{
    const Board &model = game.board();
    const int n = mode->n;
    const Grid modelblack = gridwhere(n, [&model](int i, int j) { return model.board[i][j] != 1; });
    if (modelblack != black())
        return QStringLiteral("the black squares are\n%1instead of\n%2").arg(modelblack.text(), black().text());
    const Grid modelpending = gridwhere(n, [&model](int i, int j) { return model.solution[i][j]; });
    if (modelpending != pending)
        return QStringLiteral("the squares still to click are\n%1instead of\n%2").arg(modelpending.text(), pending.text());
    if (gridwhere(n, [&model](int i, int j) { return model.scramble[i][j]; }) != scramble)
        return QStringLiteral("the puzzle changed");
    // A square drawn twice would leave fewer than k marked, so the count catches it.
    if (scramble.count() != mode->k)
        return QStringLiteral("a puzzle of %1 squares, expected %2").arg(scramble.count()).arg(mode->k);
    return QString();
}

// The best-time label shows the file of the mode; a win without a hint is
// never slower than the best time afterwards.
QString Player::recordproblem() const
{
    const QString record = filetext(QString::fromLatin1(mode->record));
    if (game.bestlabel()->text() != record)
        return QStringLiteral("best time shows '%1', its file holds '%2'").arg(game.bestlabel()->text(), record);
    // The times are compared as text, which orders them only while both have the same zero-padded
    // form. The length is tested first because an empty record would sort before any time and
    // pass.
    if (justwon && !hinted && (record.size() != 12 || record > game.timetext()))
        return QStringLiteral("won in %1, best time '%2'").arg(game.timetext(), record);
    return QString();
}

// The player comes with the first paint of the start screen, or with the
// first click on the music before it.
QString Player::musicproblem() const
{
    // The two flags have opposite senses, so equal values mean that the picture is wrong.
    if (music.soundonpicture() == soundoff)
        return QStringLiteral("the loudspeaker shows the sound %1").arg(soundoff ? "on" : "off");
    if (!music.player())
        return musictouched ? QStringLiteral("no music player after a click on the music") : QString();
    if (music.track() != musictracks().at(track))
        return QStringLiteral("track %1 is loaded, expected %2").arg(music.track(), musictracks().at(track));
    return QString();
}
