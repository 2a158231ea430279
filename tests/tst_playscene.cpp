// SPDX-License-Identifier: MIT
#include "cellinput.h"
#include "expectedmessages.h"
#include "gamefolder.h"
#include "gametrace.h"
#include "logcapture.h"
#include "mode.h"
#include "mypushbutton.h"
#include "playscene.h"
#include "protect.h"
#include "recordfile.h"
#include "scenedriver.h"
#include "startscreen.h"
#include "testfiles.h"

#include <QLabel>
#include <QLCDNumber>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace SceneDriver;

namespace {

const QString zerotime = QStringLiteral("00:00:00:000");

QPushButton *control(PlayScene &scene, const QString &text)
{
    return findbutton(&scene, text);
}

bool timetextlooksright(const QString &text)
{
    return QRegularExpression(QStringLiteral("^\\d\\d:[0-5]\\d:[0-5]\\d:\\d\\d\\d$")).match(text).hasMatch();
}

// The squares of the n x n block, black ones marked, as one line each.
QStringList boardlines(const Board &model)
{
    QStringList lines;
    for (int j = 0; j < model.n; ++j) {
        QString line;
        for (int i = 0; i < model.n; ++i)
            line += model.board[i][j] ? QLatin1Char('.') : QLatin1Char('#');
        lines << line;
    }
    return lines;
}

// A freshly dealt puzzle keeps the rules: k distinct squares that solve it.
QString dealmismatch(const Board &model)
{
    int marked = 0;
    for (int i = 0; i < model.n; ++i)
        for (int j = 0; j < model.n; ++j) {
            marked += model.scramble[i][j];
            if (model.solution[i][j] != model.scramble[i][j])
                return QStringLiteral("the solution differs from the scramble at %1,%2").arg(i).arg(j);
        }
    if (marked != model.k)
        return QStringLiteral("%1 squares marked").arg(marked);
    Board solved = model;
    for (int i = 0; i < model.n; ++i)
        for (int j = 0; j < model.n; ++j)
            if (model.scramble[i][j])
                solved.toggle(i, j);
    return solved.allwhite() ? QString() : QStringLiteral("the scramble does not solve the board");
}

}

class TestPlayScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsStandWhereTheyBelong_data();
    void controlsStandWhereTheyBelong();
    void sceneShowsClockLabelsAndVictoryBox();
    void startBuildsTheBoardOfTheMode_data();
    void startBuildsTheBoardOfTheMode();
    void startWritesItsTraceLines();
    void wholeGameFromStartToBack();
    void everyInputKeepsCellsEqualToTheBoard_data();
    void everyInputKeepsCellsEqualToTheBoard();
    void restoreBringsBackTheStartAndKeepsTheClock();
    void secondWinAfterRestoreComparesTheFrozenTime();
    void hintTakesSquaresInScanOrder();
    void hintedWinStoresNothing();
    void hintWithNothingPendingStillMarksTheGame();
    void newChallengeRestartsTheClockAndClearsTheHint();
    void quickNewChallengesNeverBringBackAnEarlierBoard_data();
    void quickNewChallengesNeverBringBackAnEarlierBoard();
    void nextGameDrawsAgainWhenTheDealIsTheBoardItReplaces_data();
    void nextGameDrawsAgainWhenTheDealIsTheBoardItReplaces();
    void startAfterBackNeverDealsTheBoardItReplaces();
    void theSecondOfTheDaySeedsThePuzzle();
    void backAfterModeChangeBuildsTheNewGrid();
    void displayRepaintsAtMostOncePerFrame();
    void clockShowsTheNewGamesTimeFromItsFirstTick_data();
    void clockShowsTheNewGamesTimeFromItsFirstTick();
    void winningClickTakesTheFinalReading();
    void gameOfADayOrMoreStoresNoBestTime_data();
    void gameOfADayOrMoreStoresNoBestTime();
    void bestTimeBelongsToItsMode();
    void recordIsReplacedOnlyByABetterTime_data();
    void recordIsReplacedOnlyByABetterTime();
    void recordIsComparedWithWhatTheFileHoldsAtTheWin_data();
    void recordIsComparedWithWhatTheFileHoldsAtTheWin();
    void recordIsShownAsPlainText();
    void protectedRecordStaysAsItWas();
    void largestModeTracesItsRecord();

private:
    void usefakeclock();
    void playtowin();

    GameFolder *folder = nullptr;
    LogCapture *log = nullptr;
    PlayScene *scene = nullptr;
    qint64 fakenow = 0;     // the time the scene's clock reads after usefakeclock()
};

void TestPlayScene::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestPlayScene::init()
{
    folder = new GameFolder;
    QVERIFY(folder->isValid());
    log = new LogCapture;
    scene = new PlayScene(nullptr);
    usefakeclock();
}

// The scene's clock reads fakenow, and moves only when the test moves it.
void TestPlayScene::usefakeclock()
{
    fakenow = 0;
    scene->starttime = GameClock([this] { return fakenow; });
}

// Lets 20 ms of the game pass, then wins by clicking the model's solution.
void TestPlayScene::playtowin()
{
    fakenow += 20;
    clicksolution(*scene);
}

void TestPlayScene::cleanup()
{
    delete scene;
    delete log;
    delete folder;
}

void TestPlayScene::controlsStandWhereTheyBelong_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("back") << "返回" << QRect(0, 0, 150, 80);
    QTest::newRow("restore") << "恢复" << QRect(870, 500, 150, 80);
    QTest::newRow("hint") << "提示" << QRect(870, 400, 150, 80);
    QTest::newRow("new challenge") << "新的挑战" << QRect(870, 300, 150, 80);
}

void TestPlayScene::controlsStandWhereTheyBelong()
{
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QPushButton *button = control(*scene, text);
    QVERIFY(button);
    QCOMPARE(button->geometry(), geometry);
    QVERIFY(button->isFlat());
    QCOMPARE(button->font().family(), QStringLiteral("幼圆"));
    QCOMPARE(button->font().pointSize(), 12);
    QCOMPARE(button->font().weight(), 75);
}

void TestPlayScene::sceneShowsClockLabelsAndVictoryBox()
{
    QCOMPARE(log->lines(), QStringList{"false"});
    QCOMPARE(scene->size(), QSize(1100, 900));
    QCOMPARE(scene->minimumSize(), scene->maximumSize());
    QCOMPARE(scene->windowTitle(), QStringLiteral("Tessarine"));
    QCOMPARE(scene->lcd->geometry(), QRect(820, 100, 240, 80));
    QCOMPARE(scene->lcd->digitCount(), 12);
    QVERIFY(lcdshows(scene->lcd, zerotime));
    QCOMPARE(scene->timer->isSingleShot(), false);
    QCOMPARE(scene->besttitle->text(), QStringLiteral("Best  "));
    QCOMPARE(scene->besttitle->geometry(), QRect(800, 600, 240, 80));
    QCOMPARE(scene->bestlabel->geometry(), QRect(880, 600, 240, 80));
    QVERIFY(scene->bestlabel->text().isEmpty());
    QCOMPARE(scene->bestlabel->font().pointSize(), 12);
    QCOMPARE(scene->bestlabel->font().weight(), int(QFont::Normal));
    QCOMPARE(scene->winbox->windowTitle(), QStringLiteral("棒棒哒"));
    QCOMPARE(scene->winbox->text(), QStringLiteral("\n       胜利           "));
    QCOMPARE(scene->winbox->informativeText(), QStringLiteral("      "));
    QVERIFY(!scene->winbox->windowIcon().isNull());
    QVERIFY(!scene->winbox->isVisible());
    QVERIFY(scene->findChildren<MyPushButton *>().isEmpty());
}

void TestPlayScene::startBuildsTheBoardOfTheMode_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    for (const Mode &mode : Mode::all)
        QTest::addRow("%s/%s", mode.size, mode.tier) << mode.n << mode.k;
}

void TestPlayScene::startBuildsTheBoardOfTheMode()
{
    QFETCH(int, n);
    QFETCH(int, k);
    start(*scene, n, k);
    QCOMPARE(scene->findChildren<MyPushButton *>().size(), n * n);
    QCOMPARE(gridmismatch(*scene), QString());
    int marked = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            marked += scene->model.scramble[i][j];
            QCOMPARE(scene->model.solution[i][j], scene->model.scramble[i][j]);
            QVERIFY(scene->btns[i][j]->isVisible());
            QCOMPARE(scene->btns[i][j]->parentWidget(), scene);
        }
    QCOMPARE(marked, k);
    QVERIFY(scene->timer->isActive());
    QCOMPARE(scene->timer->interval(), 1);
}

void TestPlayScene::startWritesItsTraceLines()
{
    log->clear();
    start(*scene, 6, 12);
    const QString corner = scene->model.scramble[0][1] ? "true" : "false";
    QCOMPARE(log->lines(), (QStringList{"k", "x", "a", "b", "c", corner, "d", "p"}));
}

void TestPlayScene::wholeGameFromStartToBack()
{
    start(*scene, 5, 5);
    QTRY_VERIFY(!scene->timetext.isEmpty());
    QSignalSpy back(scene, &PlayScene::back);
    playtowin();
    QVERIFY(scene->model.allwhite());
    QVERIFY(scene->winbox->isVisible());
    QVERIFY(!scene->timer->isActive());
    const QString wintime = scene->timetext;
    QVERIFY2(timetextlooksright(wintime), qPrintable(wintime));
    QCOMPARE(wintime, QStringLiteral("00:00:00:020"));
    QVERIFY(lcdshows(scene->lcd, wintime));
    QCOMPARE(filecontent(folder->recordpath("record.txt")), wintime.toLatin1());
    QCOMPARE(scene->bestlabel->text(), wintime);
    fakenow += 40;
    QCoreApplication::processEvents();
    QCOMPARE(scene->timetext, wintime);
    QVERIFY(lcdshows(scene->lcd, wintime));

    QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    QVERIFY(scene->findChildren<MyPushButton *>().isEmpty());
    QVERIFY(lcdshows(scene->lcd, zerotime));
    QCOMPARE(scene->timetext, wintime);
    QCOMPARE(scene->bestlabel->text(), wintime);
}

void TestPlayScene::everyInputKeepsCellsEqualToTheBoard_data()
{
    QTest::addColumn<CellInput>("input");
    QTest::newRow("left") << CellInput::leftclick;
    QTest::newRow("right") << CellInput::rightclick;
    QTest::newRow("middle") << CellInput::middleclick;
    QTest::newRow("dragoff") << CellInput::dragoff;
    QTest::newRow("dragback") << CellInput::dragback;
    QTest::newRow("space") << CellInput::space;
    QTest::newRow("enter") << CellInput::enter;
    QTest::newRow("click") << CellInput::click;
    QTest::newRow("animate") << CellInput::animateclick;
}

void TestPlayScene::everyInputKeepsCellsEqualToTheBoard()
{
    QFETCH(CellInput, input);
    start(*scene, 7, 14);
    for (int round = 0; round < 5; ++round) {
        press(scene->btns[(round * 2) % 7][(round * 3) % 7], input);
        QCOMPARE(gridmismatch(*scene), QString());
    }
}

void TestPlayScene::restoreBringsBackTheStartAndKeepsTheClock()
{
    start(*scene, 6, 6);
    const Board startboard = scene->model;
    QTest::mouseClick(scene->btns[0][0], Qt::LeftButton);
    QTest::mouseClick(scene->btns[2][3], Qt::LeftButton);
    QTest::mouseClick(scene->btns[5][1], Qt::LeftButton);
    QTest::mouseClick(control(*scene, "恢复"), Qt::LeftButton);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            QCOMPARE(scene->model.board[i][j], startboard.board[i][j]);
            QCOMPARE(scene->model.solution[i][j], startboard.scramble[i][j]);
        }
    QCOMPARE(gridmismatch(*scene), QString());
    QVERIFY(scene->timer->isActive());
}

void TestPlayScene::secondWinAfterRestoreComparesTheFrozenTime()
{
    start(*scene, 5, 10);
    playtowin();
    const QString wintime = scene->timetext;
    QCOMPARE(filecontent(folder->recordpath("record2.txt")), wintime.toLatin1());
    scene->winbox->hide();
    log->clear();
    QTest::mouseClick(control(*scene, "恢复"), Qt::LeftButton);
    QVERIFY(!scene->timer->isActive());
    fakenow += 20;
    clicksolution(*scene);
    QVERIFY(scene->winbox->isVisible());
    QCOMPARE(scene->timetext, wintime);
    QVERIFY(lcdshows(scene->lcd, wintime));
    QCOMPARE(log->lines(), QStringList{"0"});
    QCOMPARE(filecontent(folder->recordpath("record2.txt")), wintime.toLatin1());
}

void TestPlayScene::hintTakesSquaresInScanOrder()
{
    start(*scene, 7, 21);
    QPushButton *hint = control(*scene, "提示");
    while (const std::optional<Square> expected = scene->model.firstpending()) {
        QVERIFY(!scene->model.allwhite());
        const Board before = scene->model;
        QTest::mouseClick(hint, Qt::LeftButton);
        QVERIFY(scene->hintused);
        QVERIFY(!scene->model.solution[expected->i][expected->j]);
        Board toggled = before;
        toggled.toggle(expected->i, expected->j);
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j)
                QCOMPARE(scene->model.board[i][j], toggled.board[i][j]);
        QCOMPARE(gridmismatch(*scene), QString());
    }
    QVERIFY(scene->model.allwhite());
    QVERIFY(scene->winbox->isVisible());
    QVERIFY(!scene->timer->isActive());
}

void TestPlayScene::hintedWinStoresNothing()
{
    start(*scene, 6, 18);
    fakenow += 10;
    log->clear();
    QPushButton *hint = control(*scene, "提示");
    while (scene->model.firstpending())
        QTest::mouseClick(hint, Qt::LeftButton);
    QVERIFY(scene->winbox->isVisible());
    QVERIFY(lcdshows(scene->lcd, scene->timetext));
    QVERIFY(!QFile::exists(folder->recordpath("record6.txt")));
    const QStringList lines = log->lines();
    QVERIFY(std::none_of(lines.begin(), lines.end(), iscomparison));
    QVERIFY(scene->bestlabel->text().isEmpty());
}

void TestPlayScene::hintWithNothingPendingStillMarksTheGame()
{
    start(*scene, 5, 15);
    playtowin();
    QVERIFY(QFile::remove(folder->recordpath("record3.txt")));
    scene->recordtext.clear();
    const Board solved = scene->model;
    QTest::mouseClick(control(*scene, "提示"), Qt::LeftButton);
    QVERIFY(scene->hintused);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            QCOMPARE(scene->model.board[i][j], solved.board[i][j]);
    QTest::mouseClick(control(*scene, "恢复"), Qt::LeftButton);
    clicksolution(*scene);
    QVERIFY(scene->model.allwhite());
    QVERIFY(!QFile::exists(folder->recordpath("record3.txt")));
}

void TestPlayScene::newChallengeRestartsTheClockAndClearsTheHint()
{
    start(*scene, 6, 12);
    QList<MyPushButton *> cells = scene->findChildren<MyPushButton *>();
    QTest::mouseClick(control(*scene, "提示"), Qt::LeftButton);
    playtowin();
    QVERIFY(!scene->timer->isActive());
    log->clear();
    QTest::mouseClick(control(*scene, "新的挑战"), Qt::LeftButton);
    QVERIFY(!scene->hintused);
    QVERIFY(scene->timer->isActive());
    QVERIFY(lcdshows(scene->lcd, zerotime));
    QVERIFY(log->lines().isEmpty());
    QCOMPARE(scene->findChildren<MyPushButton *>(), cells);
    QCOMPARE(gridmismatch(*scene), QString());
    int marked = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            marked += scene->model.scramble[i][j];
    QCOMPARE(marked, 12);
    QTRY_VERIFY(scene->timetext < QStringLiteral("00:00:01:000"));
    playtowin();
    QCOMPARE(filecontent(folder->recordpath("record5.txt")), scene->timetext.toLatin1());
}

void TestPlayScene::quickNewChallengesNeverBringBackAnEarlierBoard_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    for (const Mode &mode : Mode::all)
        QTest::addRow("%s/%s", mode.size, mode.tier) << mode.n << mode.k;
}

// Every press falls in the same second of the day: none brings back the board
// it replaces, nor any board dealt before it.
void TestPlayScene::quickNewChallengesNeverBringBackAnEarlierBoard()
{
    QFETCH(int, n);
    QFETCH(int, k);
    scene->secondsofday = [] { return 43210u; };
    start(*scene, n, k);
    QPushButton *newchallenge = control(*scene, "新的挑战");
    QVector<QStringList> earlier{boardlines(scene->model)};
    for (int press = 1; press <= 20; ++press) {
        const QStringList replaced = boardlines(scene->model);
        QTest::mouseClick(newchallenge, Qt::LeftButton);
        const QStringList dealt = boardlines(scene->model);
        QVERIFY2(dealt != replaced, qPrintable(QStringLiteral("press %1 dealt again\n").arg(press) + dealt.join('\n')));
        QVERIFY2(!earlier.contains(dealt), qPrintable(QStringLiteral("press %1 brought back the board of press %2\n")
                                                          .arg(press).arg(earlier.indexOf(dealt)) + dealt.join('\n')));
        earlier.append(dealt);
        QCOMPARE(dealmismatch(scene->model), QString());
        QCOMPARE(gridmismatch(*scene), QString());
        QTest::mouseClick(scene->btns[0][0], Qt::LeftButton);
        QTest::mouseClick(control(*scene, "恢复"), Qt::LeftButton);
        QCOMPARE(boardlines(scene->model), dealt);
    }
}

void TestPlayScene::nextGameDrawsAgainWhenTheDealIsTheBoardItReplaces_data()
{
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<bool>("back");     // 返回 and 开始游戏, or 新的挑战
    QTest::newRow("new challenge, the puzzle as dealt") << false << false;
    QTest::newRow("new challenge, the puzzle after a click") << true << false;
    QTest::newRow("start after back, the puzzle as dealt") << false << true;
    QTest::newRow("start after back, the puzzle after a click") << true << true;
}

// The puzzle in play is the one that the generator deals next, worked out on
// a copy of the model: the next game, by 新的挑战 or from the start screen,
// must draw again, whatever the player has clicked since the deal, and show
// the board drawn.
void TestPlayScene::nextGameDrawsAgainWhenTheDealIsTheBoardItReplaces()
{
    QFETCH(bool, clicked);
    QFETCH(bool, back);
    scene->secondsofday = [] { return 43210u; };
    start(*scene, 5, 5);
    Board next = scene->model;
    next.resetboard();
    next.randomscramble(43210u);
    next.replayscramble();
    Board &model = scene->model;
    std::copy(&next.board[0][0], &next.board[0][0] + sizeof next.board / sizeof next.board[0][0], &model.board[0][0]);
    std::copy(&next.scramble[0][0], &next.scramble[0][0] + sizeof next.scramble / sizeof next.scramble[0][0], &model.scramble[0][0]);
    std::copy(&next.solution[0][0], &next.solution[0][0] + sizeof next.solution / sizeof next.solution[0][0], &model.solution[0][0]);
    for (int i = 0; i < model.n; ++i)
        for (int j = 0; j < model.n; ++j)
            scene->btns[i][j]->showcolour(model.board[i][j]);
    QCOMPARE(gridmismatch(*scene), QString());
    const QStringList replaced = boardlines(model);
    if (clicked)
        QTest::mouseClick(scene->btns[2][2], Qt::LeftButton);

    if (back) {
        QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
        start(*scene, 5, 5);
    } else {
        QTest::mouseClick(control(*scene, "新的挑战"), Qt::LeftButton);
    }
    const QStringList dealt = boardlines(model);
    QVERIFY2(dealt != replaced, qPrintable(QStringLiteral("the replaced puzzle was dealt again\n") + dealt.join('\n')));
    QCOMPARE(dealmismatch(model), QString());
    QCOMPARE(gridmismatch(*scene), QString());
}

void TestPlayScene::startAfterBackNeverDealsTheBoardItReplaces()
{
    scene->secondsofday = [] { return 7u; };
    start(*scene, 6, 6);
    for (int round = 1; round <= 10; ++round) {
        const QStringList replaced = boardlines(scene->model);
        QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
        start(*scene, 6, 6);
        QVERIFY2(boardlines(scene->model) != replaced, qPrintable(QStringLiteral("round %1 dealt again").arg(round)));
        QCOMPARE(dealmismatch(scene->model), QString());
    }
}

// The first game of a run gets the puzzle of its second of the day.
void TestPlayScene::theSecondOfTheDaySeedsThePuzzle()
{
    for (unsigned second : {0u, 5000u, 86399u}) {
        PlayScene game(nullptr);
        game.secondsofday = [second] { return second; };
        start(game, 7, 21);
        Board expected;
        expected.n = 7;
        expected.k = 21;
        expected.resetboard();
        expected.randomscramble(second);
        expected.replayscramble();
        QCOMPARE(boardlines(game.model), boardlines(expected));
    }
}

void TestPlayScene::backAfterModeChangeBuildsTheNewGrid()
{
    start(*scene, 7, 7);
    QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
    QVERIFY(scene->findChildren<MyPushButton *>().isEmpty());
    start(*scene, 5, 5);
    QCOMPARE(scene->findChildren<MyPushButton *>().size(), 25);
    QCOMPARE(gridmismatch(*scene), QString());
}

// The game time moves on 3 ms before each tick: every tick shows the new time
// in the text, and the display repaints at most every 50 ms of it.
void TestPlayScene::displayRepaintsAtMostOncePerFrame()
{
    int paints = 0;
    struct PaintCounter : QObject
    {
        int *count;
        explicit PaintCounter(int *count) : count(count) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paints);
    usefakeclock();
    start(*scene, 5, 5);
    QVERIFY(QTest::qWaitForWindowExposed(scene));
    QSignalSpy ticks(scene->timer, &QTimer::timeout);
    scene->lcd->installEventFilter(&counter);
    const int steps = 100;
    for (int step = 1; step <= steps; ++step) {
        fakenow = 3 * step;
        QVERIFY(ticks.wait());
        QCOMPARE(scene->timetext, GameClock::format(fakenow));
    }
    QTRY_VERIFY2(paints >= 1, "the running clock never repainted");
    QVERIFY2(paints <= 3 * steps / 50 + 2, qPrintable(QStringLiteral("%1 repaints in %2 ms").arg(paints).arg(3 * steps)));
}

void TestPlayScene::clockShowsTheNewGamesTimeFromItsFirstTick_data()
{
    QTest::addColumn<bool>("back");
    QTest::newRow("new challenge") << false;
    QTest::newRow("next game after back") << true;
}

// After a game shown at 5 s, the next game's first tick 120 ms into it shows
// its own time, not 00:00:00:000 until the next game passes 5 s too.
void TestPlayScene::clockShowsTheNewGamesTimeFromItsFirstTick()
{
    QFETCH(bool, back);
    usefakeclock();
    start(*scene, 5, 5);
    QSignalSpy ticks(scene->timer, &QTimer::timeout);
    fakenow = 5000;
    QVERIFY(ticks.wait());
    QVERIFY(lcdshows(scene->lcd, QStringLiteral("00:00:05:000")));
    if (back) {
        QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
        start(*scene, 5, 5);
    } else {
        QTest::mouseClick(control(*scene, "新的挑战"), Qt::LeftButton);
    }
    fakenow += 120;
    QVERIFY(ticks.wait());
    QCOMPARE(scene->timetext, QStringLiteral("00:00:00:120"));
    QVERIFY2(lcdshows(scene->lcd, scene->timetext), "the display does not show the new game's time");
}

// The game time moves on only at the winning click, as when the event loop
// was too busy for a tick between the last tick and the win.
void TestPlayScene::winningClickTakesTheFinalReading()
{
    scene->starttime = GameClock([this] { return scene->model.allwhite() ? 13333 : 10000; });
    start(*scene, 6, 6);
    QTRY_COMPARE(scene->timetext, zerotime);
    clicksolution(*scene);
    QVERIFY(scene->winbox->isVisible());
    QCOMPARE(scene->timetext, QStringLiteral("00:00:03:333"));
    QVERIFY(lcdshows(scene->lcd, scene->timetext));
    QCOMPARE(filecontent(folder->recordpath("record4.txt")), QByteArray("00:00:03:333"));
    QCOMPARE(scene->bestlabel->text(), QStringLiteral("00:00:03:333"));
}

void TestPlayScene::gameOfADayOrMoreStoresNoBestTime_data()
{
    QTest::addColumn<qint64>("played");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("a millisecond less than a day") << GameClock::day - 1 << QByteArray("23:59:59:999");
    QTest::newRow("a day") << GameClock::day << unreadable;
    QTest::newRow("a day and five seconds") << GameClock::day + 5000 << unreadable;
    QTest::newRow("three days") << 3 * GameClock::day + 1 << unreadable;
}

void TestPlayScene::gameOfADayOrMoreStoresNoBestTime()
{
    QFETCH(qint64, played);
    QFETCH(QByteArray, stored);
    usefakeclock();
    start(*scene, 5, 5);
    fakenow = played;
    clicksolution(*scene);
    QVERIFY(scene->winbox->isVisible());
    QCOMPARE(scene->timetext, GameClock::format(played));
    QVERIFY(lcdshows(scene->lcd, scene->timetext));
    QCOMPARE(filecontent(folder->recordpath("record.txt")), stored);
    QCOMPARE(scene->bestlabel->text(), stored == unreadable ? QString() : QString::fromLatin1(stored));
}

void TestPlayScene::bestTimeBelongsToItsMode()
{
    QVERIFY(putfile(folder->recordpath("record.txt"), "00:00:30:000"));
    start(*scene, 5, 5);
    QCOMPARE(scene->bestlabel->text(), QStringLiteral("00:00:30:000"));
    QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
    start(*scene, 6, 6);
    QVERIFY(scene->bestlabel->text().isEmpty());
    QVERIFY(scene->recordtext.isEmpty());
    scene->timer->stop();
    scene->timetext = QStringLiteral("00:01:00:000");
    clicksolution(*scene);
    QCOMPARE(filecontent(folder->recordpath("record4.txt")), QByteArray("00:01:00:000"));
    QCOMPARE(scene->bestlabel->text(), QStringLiteral("00:01:00:000"));
    QCOMPARE(filecontent(folder->recordpath("record.txt")), QByteArray("00:00:30:000"));
}

void TestPlayScene::recordIsReplacedOnlyByABetterTime_data()
{
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("wintime");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("better") << QByteArray("00:02:00:000") << "00:02:00:000" << "00:01:59:999" << true;
    QTest::newRow("slower") << QByteArray("00:02:00:000") << "00:02:00:000" << "00:02:00:001" << false;
    QTest::newRow("equal") << QByteArray("00:02:00:000") << "00:02:00:000" << "00:02:00:000" << false;
    // Rewritten, the file would hold the 12 bytes of the time: an equal time writes nothing.
    const QByteArray utf16("\xff\xfe" "0\0" "0\0" ":\0" "0\0" "2\0" ":\0" "0\0" "0\0" ":\0" "0\0" "0\0" "0\0", 26);
    QTest::newRow("equal, held in UTF-16") << utf16 << "00:02:00:000" << "00:02:00:000" << false;
    QTest::newRow("empty file") << QByteArray() << "" << "05:00:00:000" << true;
    QTest::newRow("line end added by hand") << QByteArray("00:01:00:000\n") << "00:01:00:000\n" << "00:01:00:000" << true;
    QTest::newRow("slower than a time with a line end") << QByteArray("00:01:00:000\n") << "00:01:00:000\n" << "00:01:00:001" << false;
    QTest::newRow("file above the size bound") << QByteArray("00:00:00:001").append(RecordFile::maxbytes, ' ') << ""
                                               << "00:02:00:000" << true;
    // Texts that sort before every time but are none.
    QTest::newRow("a digit") << QByteArray("0") << "0" << "00:02:00:000" << true;
    // The label shows them as the local 8-bit encoding decodes them (on Windows, one fewer).
    const QByteArray nul(12, '\0');
    QTest::newRow("twelve NUL bytes") << nul << QTextStream(nul).readAll() << "00:02:00:000" << true;
    QTest::newRow("a space before a time") << QByteArray(" 00:10:00:000") << " 00:10:00:000" << "00:20:00:000" << true;
}

void TestPlayScene::recordIsReplacedOnlyByABetterTime()
{
    QFETCH(QByteArray, held);
    QFETCH(QString, shown);
    QFETCH(QString, wintime);
    QFETCH(bool, replaced);
    QVERIFY(putfile(folder->recordpath("record8.txt"), held));
    start(*scene, 7, 14);
    QCOMPARE(scene->bestlabel->text(), shown);
    scene->timer->stop();
    scene->timetext = wintime;
    log->clear();
    clicksolution(*scene);
    QCOMPARE(filecontent(folder->recordpath("record8.txt")), replaced ? wintime.toLatin1() : held);
    QCOMPARE(scene->bestlabel->text(), replaced ? wintime : shown);
    QStringList expected{QString::number(wintime.compare(shown))};
    if (replaced)
        expected << QStringLiteral("\"%1\"").arg(wintime);
    QCOMPARE(log->lines(), expected);
}

// Another copy of the game, or the player, changes the file during the game.
// A null text stands for a file deleted meanwhile.
void TestPlayScene::recordIsComparedWithWhatTheFileHoldsAtTheWin_data()
{
    QTest::addColumn<QByteArray>("atstart");
    QTest::addColumn<QByteArray>("meanwhile");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("better time written meanwhile") << QByteArray("00:05:00:000") << QByteArray("00:00:10:000") << QByteArray("00:00:10:000");
    QTest::newRow("slower time written meanwhile") << QByteArray("00:00:10:000") << QByteArray("00:09:00:000") << QByteArray("00:01:00:000");
    QTest::newRow("file deleted meanwhile") << QByteArray("00:00:10:000") << QByteArray() << QByteArray("00:01:00:000");
}

void TestPlayScene::recordIsComparedWithWhatTheFileHoldsAtTheWin()
{
    QFETCH(QByteArray, atstart);
    QFETCH(QByteArray, meanwhile);
    QFETCH(QByteArray, stored);
    const QString path = folder->recordpath("record.txt");
    QVERIFY(putfile(path, atstart));
    start(*scene, 5, 5);
    QCOMPARE(scene->bestlabel->text(), QString::fromLatin1(atstart));
    if (meanwhile.isNull())
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(putfile(path, meanwhile));
    scene->timer->stop();
    scene->timetext = QStringLiteral("00:01:00:000");
    clicksolution(*scene);
    QCOMPARE(filecontent(path), stored);
    QCOMPARE(scene->bestlabel->text(), QString::fromLatin1(stored));
}

// Markup in the file is shown as it stands: it neither formats the label nor
// pulls in a picture.
void TestPlayScene::recordIsShownAsPlainText()
{
    const QString picture = folder->recordpath("red.png");
    QImage red(60, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(picture));
    const QByteArray markup = "<img src=\"" + picture.toUtf8() + "\">";
    QVERIFY(putfile(folder->recordpath("record.txt"), markup));
    start(*scene, 5, 5);
    QCOMPARE(scene->bestlabel->text(), QString::fromUtf8(markup));
    const QImage shown = scene->bestlabel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int redpixels = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            redpixels += shown.pixel(x, y) == qRgb(255, 0, 0);
    QCOMPARE(redpixels, 0);
}

void TestPlayScene::protectedRecordStaysAsItWas()
{
    const QString path = folder->recordpath("record7.txt");
    QVERIFY(putfile(path, "00:09:00:000"));
    const WriteProtection protection(path);
    QVERIFY2(protection.isActive(), qPrintable(protection.error()));
    start(*scene, 7, 7);
    playtowin();
    QVERIFY(scene->timetext < QStringLiteral("00:09:00:000"));
    QCOMPARE(filecontent(path), QByteArray("00:09:00:000"));
    QCOMPARE(scene->bestlabel->text(), QStringLiteral("00:09:00:000"));
}

void TestPlayScene::largestModeTracesItsRecord()
{
    start(*scene, 7, 21);
    QVERIFY(log->lines().contains("721"));
    QVERIFY(log->lines().contains("ai"));
    QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
    QVERIFY(putfile(folder->recordpath("record9.txt"), "00:03:00:000"));
    log->clear();
    start(*scene, 7, 21);
    const QStringList lines = log->lines();
    const int at = lines.indexOf("721");
    QVERIFY(at > 0);
    QCOMPARE(lines.mid(at), (QStringList{"721", "\"00:03:00:000\"", "p"}));
}

QTEST_MAIN(TestPlayScene)
#include "tst_playscene.moc"
