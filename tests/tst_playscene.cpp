// SPDX-License-Identifier: MIT
#include "cellinput.h"
#include "expectedmessages.h"
#include "firstdeal.h"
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

#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The text of a game time of 0 ms, with the same twelve characters as every time text, so texts
// can be compared as strings.
const QString zerotime = QStringLiteral("00:00:00:000");

// Finds a control by its caption. Most tests click the result without a null check;
// controlsStandWhereTheyBelong() is the one that verifies that each caption is found.
QPushButton *control(PlayScene &scene, const QString &text)
{
    return findbutton(&scene, text);
}

// The game time that a time text "hh:mm:ss:zzz" of less than a day shows.
qint64 msecsof(const QString &text)
{
    // "00:01:00:000" gives 60000. A text that does not parse gives an invalid QTime, which counts
    // as 0 ms, so a mistyped time would pass silently as a win at the start.
    return QTime::fromString(text, QStringLiteral("hh:mm:ss:zzz")).msecsSinceStartOfDay();
}

bool timetextlooksright(const QString &text)
{
    // Minutes and seconds stop at 59, while the hours may be any two digits.
    return QRegularExpression(QStringLiteral("^\\d\\d:[0-5]\\d:[0-5]\\d:\\d\\d\\d$")).match(text).hasMatch();
}

// The squares of the n x n block, black ones marked, as one line each.
QStringList boardlines(const Board &model)
{
    QStringList lines;
    // The outer loop runs over j, the second index, so a line of text is one row and i counts
    // along it. Equal lists mean equal boards, which is how the tests below compare deals.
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
    // Returns an empty string for a good deal and otherwise says what is wrong, so that QCOMPARE
    // with QString() prints the reason. Call it before the first click on a fresh deal: clicks and
    // hints change solution but not scramble, and the two would then differ.
    int marked = 0;
    for (int i = 0; i < model.n; ++i)
        for (int j = 0; j < model.n; ++j) {
            marked += model.scramble[i][j];
            if (model.solution[i][j] != model.scramble[i][j])
                return QStringLiteral("the solution differs from the scramble at %1,%2").arg(i).arg(j);
        }
    if (marked != model.k)
        return QStringLiteral("%1 squares marked").arg(marked);
    // The marked squares are toggled on a copy, so the check leaves the game's own board as it
    // was.
    Board solved = model;
    for (int i = 0; i < model.n; ++i)
        for (int j = 0; j < model.n; ++j)
            if (model.scramble[i][j])
                solved.toggle(i, j);
    return solved.allwhite() ? QString() : QStringLiteral("the scramble does not solve the board");
}

// Two seconds of the day, the earlier first, whose first puzzles of mode n/k
// have the same board.
std::optional<std::pair<unsigned, unsigned>> secondsdealingthesameboard(int n, int k)
{
    // Maps each board seen to the second that dealt it. For mode 5/5 a repeat must turn up: there
    // are 53130 ways to mark 5 of 25 squares, but 86400 seconds in a day.
    QHash<QString, unsigned> dealtin;
    for (unsigned second = 0; second < 24 * 60 * 60; ++second) {
        const QString board = boardlines(firstdeal(n, k, second)).join('\n');
        // The loop counts upwards, so the stored second is the smaller one and the pair comes out
        // in order.
        if (dealtin.contains(board))
            return std::make_pair(dealtin.value(board), second);
        dealtin.insert(board, second);
    }
    // Reached only when all 86400 boards differ; the caller has to check for it.
    return std::nullopt;
}

}

// Every test plays on a new PlayScene with its own record folder, log and clock, all made in
// init() and deleted in cleanup(). A test starts a game through SceneDriver, clicks cells and
// controls as a player would, and then compares the model's board, the cells, the clock, the
// record file and the trace lines with each other. Time passes for the game only when fakenow is
// changed, so win times are exact.
class TestPlayScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row, with init() and cleanup() around every run.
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
    // Must exist before the scene, whose constructor already writes a line that
    // sceneShowsClockLabelsAndVictoryBox() expects.
    LogCapture *log = nullptr;
    PlayScene *scene = nullptr;
    SceneDriver *game = nullptr;    // the way into scene
    qint64 fakenow = 0;     // the time the scene's clock reads after usefakeclock()
};

void TestPlayScene::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestPlayScene::init()
{
    // The folder and the log come before the scene, so both are in place when its constructor
    // runs. The driver needs a finished scene and comes last, just before the clock is replaced.
    folder = new GameFolder;
    QVERIFY(folder->isValid());
    log = new LogCapture;
    scene = new PlayScene(nullptr);
    game = new SceneDriver(*scene);
    usefakeclock();
}

// The scene's clock reads fakenow, and moves only when the test moves it.
void TestPlayScene::usefakeclock()
{
    fakenow = 0;
    // The function reads the member through this, so a later assignment to fakenow reaches the
    // scene without setting a new clock.
    game->setgameclock(GameClock([this] { return fakenow; }));
}

// Lets 20 ms of the game pass, then wins by clicking the model's solution.
void TestPlayScene::playtowin()
{
    // Added to the current time, not assigned, so a game that was started later still lasts 20 ms
    // more. The step also keeps the win time apart from zerotime.
    fakenow += 20;
    game->clicksolution();
}

void TestPlayScene::cleanup()
{
    // Reverse order of init(): the driver refers to the scene, and the log and folder outlive the
    // scene's destructor.
    delete game;
    delete scene;
    delete log;
    delete folder;
}

void TestPlayScene::controlsStandWhereTheyBelong_data()
{
    // The caption does two jobs: it is the text the player sees and the key by which control()
    // finds the button.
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
    // Checked first, while the log holds just what the constructor wrote. Later tests that compare
    // whole logs call clear() to drop this line.
    QCOMPARE(log->lines(), QStringList{"false"});
    QCOMPARE(scene->size(), QSize(1100, 900));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    QCOMPARE(scene->minimumSize(), scene->maximumSize());
    QCOMPARE(scene->windowTitle(), QStringLiteral("Tessarine"));
    QCOMPARE(game->clock()->geometry(), QRect(820, 100, 240, 80));
    // "00:00:00:000" has nine digits and three colons, and QLCDNumber gives a colon a place of its
    // own, so twelve places are needed.
    QCOMPARE(game->clock()->digitCount(), 12);
    QVERIFY(game->lcdshows(zerotime));
    // The timer has to repeat: a single shot would give one tick per game, and the clock would
    // stand still after it.
    QCOMPARE(game->timer()->isSingleShot(), false);
    QCOMPARE(game->besttitle()->text(), QStringLiteral("Best  "));
    QCOMPARE(game->besttitle()->geometry(), QRect(800, 600, 240, 80));
    QCOMPARE(game->bestlabel()->geometry(), QRect(880, 600, 240, 80));
    QVERIFY(game->bestlabel()->text().isEmpty());
    QCOMPARE(game->bestlabel()->font().pointSize(), 12);
    QCOMPARE(game->bestlabel()->font().weight(), int(QFont::Normal));
    QCOMPARE(game->winbox()->windowTitle(), QStringLiteral("棒棒哒"));
    QCOMPARE(game->winbox()->text(), QStringLiteral("\n       胜利           "));
    QCOMPARE(game->winbox()->informativeText(), QStringLiteral("      "));
    QVERIFY(!game->winbox()->windowIcon().isNull());
    QVERIFY(!game->winbox()->isVisible());
    // Cells appear only when a game starts, because their number depends on the mode.
    QVERIFY(scene->findChildren<MyPushButton *>().isEmpty());
}

void TestPlayScene::startBuildsTheBoardOfTheMode_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    // The rows come from the game's own list of modes, so a mode added there is tested here
    // without a change.
    for (const Mode &mode : Mode::all)
        QTest::addRow("%s/%s", mode.size, mode.tier) << mode.n << mode.k;
}

void TestPlayScene::startBuildsTheBoardOfTheMode()
{
    QFETCH(int, n);
    QFETCH(int, k);
    game->start(n, k);
    QCOMPARE(scene->findChildren<MyPushButton *>().size(), n * n);
    // gridmismatch() is compared with an empty string instead of being tested for truth, so a
    // failure prints the difference it found.
    QCOMPARE(game->gridmismatch(), QString());
    int marked = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            marked += game->board().scramble[i][j];
            // Right after the deal nothing has been clicked, so the squares still to click are
            // exactly those the scramble marked.
            QCOMPARE(game->board().solution[i][j], game->board().scramble[i][j]);
            // isVisible() is true only if the ancestors are shown as well, so this also demands
            // that start() leaves the scene on screen.
            QVERIFY(game->cell(i, j)->isVisible());
            QCOMPARE(game->cell(i, j)->parentWidget(), scene);
        }
    QCOMPARE(marked, k);
    QVERIFY(game->timer()->isActive());
    QCOMPARE(game->timer()->interval(), 1);
}

void TestPlayScene::startWritesItsTraceLines()
{
    // Drops the line from the constructor, since the comparison below covers the whole log.
    log->clear();
    game->start(6, 12);
    // The puzzle decides this one line, so its expected value is read from the model after the
    // deal; the others are fixed.
    const QString corner = game->board().scramble[0][1] ? "true" : "false";
    QCOMPARE(log->lines(), (QStringList{"k", "x", "a", "b", "c", corner, "d", "p"}));
}

void TestPlayScene::wholeGameFromStartToBack()
{
    game->start(5, 5);
    // The time text stays empty until the first tick, so this waits for the real timer to fire.
    // The fake clock still reads 0 meanwhile and the later win time is not affected.
    QTRY_VERIFY(!game->timetext().isEmpty());
    QSignalSpy back(scene, &PlayScene::back);
    playtowin();
    QVERIFY(game->board().allwhite());
    QVERIFY(game->winbox()->isVisible());
    QVERIFY(!game->timer()->isActive());
    const QString wintime = game->timetext();
    QVERIFY2(timetextlooksright(wintime), qPrintable(wintime));
    // The clock read 0 at the start and playtowin() moved it to 20, hence 20 ms.
    QCOMPARE(wintime, QStringLiteral("00:00:00:020"));
    QVERIFY(game->lcdshows(wintime));
    QCOMPARE(filecontent(folder->recordpath("record.txt")), wintime.toLatin1());
    QCOMPARE(game->bestlabel()->text(), wintime);
    // Another 40 ms pass and pending events run. A timer still active would now turn the text into
    // 00:00:00:060.
    fakenow += 40;
    QCoreApplication::processEvents();
    QCOMPARE(game->timetext(), wintime);
    QVERIFY(game->lcdshows(wintime));

    QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    // Going back deletes the cells and sets the display to zero, but the time text and the best
    // time keep their last values until another game replaces them.
    QVERIFY(scene->findChildren<MyPushButton *>().isEmpty());
    QVERIFY(game->lcdshows(zerotime));
    QCOMPARE(game->timetext(), wintime);
    QCOMPARE(game->bestlabel()->text(), wintime);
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
    game->start(7, 14);
    for (int round = 0; round < 5; ++round) {
        // The five rounds hit (0,0), (2,3), (4,6), (6,2) and (1,5), five different cells including
        // a corner and cells on the edge. Inputs that complete no click must leave cells and board
        // equal just as those that do.
        press(game->cell((round * 2) % 7, (round * 3) % 7), input);
        QCOMPARE(game->gridmismatch(), QString());
    }
}

void TestPlayScene::restoreBringsBackTheStartAndKeepsTheClock()
{
    game->start(6, 6);
    // A copy, because the clicks that follow change the game's own board.
    const Board startboard = game->board();
    QTest::mouseClick(game->cell(0, 0), Qt::LeftButton);
    QTest::mouseClick(game->cell(2, 3), Qt::LeftButton);
    QTest::mouseClick(game->cell(5, 1), Qt::LeftButton);
    QTest::mouseClick(control(*scene, "恢复"), Qt::LeftButton);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            QCOMPARE(game->board().board[i][j], startboard.board[i][j]);
            // Restoring must reset solution too. Otherwise hints and clicksolution() would work
            // from the squares left over after the undone clicks.
            QCOMPARE(game->board().solution[i][j], startboard.scramble[i][j]);
        }
    QCOMPARE(game->gridmismatch(), QString());
    // The game has not been won, so restoring neither stops nor restarts its clock. After a win
    // the clock stays stopped, as the next test shows.
    QVERIFY(game->timer()->isActive());
}

void TestPlayScene::secondWinAfterRestoreComparesTheFrozenTime()
{
    game->start(5, 10);
    playtowin();
    const QString wintime = game->timetext();
    QCOMPARE(filecontent(folder->recordpath("record2.txt")), wintime.toLatin1());
    // Hidden here so that finding the box visible again below proves a second win.
    game->winbox()->hide();
    log->clear();
    QTest::mouseClick(control(*scene, "恢复"), Qt::LeftButton);
    QVERIFY(!game->timer()->isActive());
    // These 20 ms fall after the first win and must not count, so the second win reports the same
    // time as the first.
    fakenow += 20;
    game->clicksolution();
    QVERIFY(game->winbox()->isVisible());
    QCOMPARE(game->timetext(), wintime);
    QVERIFY(game->lcdshows(wintime));
    // The single line is the result of comparing two equal texts. A stored time would add a second
    // line with the quoted time, so this also shows that nothing was written.
    QCOMPARE(log->lines(), QStringList{"0"});
    QCOMPARE(filecontent(folder->recordpath("record2.txt")), wintime.toLatin1());
}

void TestPlayScene::hintTakesSquaresInScanOrder()
{
    game->start(7, 21);
    QPushButton *hint = control(*scene, "提示");
    // The square is read before the click, since the hint removes it from the pending ones. The
    // loop ends when none is left, which must be the moment of the win.
    while (const std::optional<Square> expected = game->board().firstpending()) {
        QVERIFY(!game->board().allwhite());
        const Board before = game->board();
        QTest::mouseClick(hint, Qt::LeftButton);
        QVERIFY(scene->hintused);
        QVERIFY(!game->board().solution[expected->i][expected->j]);
        // The expected board is worked out on a copy with the model's own toggle(), so the hint is
        // held to the same effect as a click on that square.
        Board toggled = before;
        toggled.toggle(expected->i, expected->j);
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j)
                QCOMPARE(game->board().board[i][j], toggled.board[i][j]);
        QCOMPARE(game->gridmismatch(), QString());
    }
    // The last hint goes through the whole win: white board, message box and stopped clock, as
    // with a player's own last click.
    QVERIFY(game->board().allwhite());
    QVERIFY(game->winbox()->isVisible());
    QVERIFY(!game->timer()->isActive());
}

void TestPlayScene::hintedWinStoresNothing()
{
    game->start(6, 18);
    fakenow += 10;
    // Cleared after the start, so the search below sees only what the hints and the win wrote.
    log->clear();
    QPushButton *hint = control(*scene, "提示");
    while (game->board().firstpending())
        QTest::mouseClick(hint, Qt::LeftButton);
    QVERIFY(game->winbox()->isVisible());
    QVERIFY(game->lcdshows(game->timetext()));
    QVERIFY(!QFile::exists(folder->recordpath("record6.txt")));
    const QStringList lines = log->lines();
    // Not storing is not enough: the time of a hinted game must not even be compared with the
    // record.
    QVERIFY(std::none_of(lines.begin(), lines.end(), iscomparison));
    QVERIFY(game->bestlabel()->text().isEmpty());
}

void TestPlayScene::hintWithNothingPendingStillMarksTheGame()
{
    game->start(5, 15);
    playtowin();
    // Removed so that the file can exist at the end only if the second win wrote it.
    QVERIFY(QFile::remove(folder->recordpath("record3.txt")));
    const Board solved = game->board();
    QTest::mouseClick(control(*scene, "提示"), Qt::LeftButton);
    // The flag is set even though no square was left to take and the board did not change.
    QVERIFY(scene->hintused);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            QCOMPARE(game->board().board[i][j], solved.board[i][j]);
    // Restoring keeps hintused, so the second win of this puzzle still counts as hinted and writes
    // no file.
    QTest::mouseClick(control(*scene, "恢复"), Qt::LeftButton);
    game->clicksolution();
    QVERIFY(game->board().allwhite());
    QVERIFY(!QFile::exists(folder->recordpath("record3.txt")));
}

void TestPlayScene::newChallengeRestartsTheClockAndClearsTheHint()
{
    game->start(6, 12);
    // The pointers are kept to show further down that a new challenge recolours the same cells,
    // unlike going back, which deletes them.
    QList<MyPushButton *> cells = scene->findChildren<MyPushButton *>();
    // Sets hintused, so that the new challenge has something to clear; the rest of the puzzle is
    // then solved by clicks.
    QTest::mouseClick(control(*scene, "提示"), Qt::LeftButton);
    playtowin();
    QVERIFY(!game->timer()->isActive());
    log->clear();
    QTest::mouseClick(control(*scene, "新的挑战"), Qt::LeftButton);
    QVERIFY(!scene->hintused);
    QVERIFY(game->timer()->isActive());
    QVERIFY(game->lcdshows(zerotime));
    // A new challenge writes no trace, whereas start() writes one each time.
    QVERIFY(log->lines().isEmpty());
    QCOMPARE(scene->findChildren<MyPushButton *>(), cells);
    QCOMPARE(game->gridmismatch(), QString());
    int marked = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            marked += game->board().scramble[i][j];
    QCOMPARE(marked, 12);
    // Comparing as strings works because every time text has the same width and leading zeros.
    QTRY_VERIFY(game->timetext() < QStringLiteral("00:00:01:000"));
    playtowin();
    // This file shows that the hint was really forgotten: the first win was hinted and would have
    // stored nothing.
    QCOMPARE(filecontent(folder->recordpath("record5.txt")), game->timetext().toLatin1());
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
    // With the second fixed, a deal that depended on the time alone would give the same puzzle at
    // every press.
    game->setsecondsource([] { return 43210u; });
    game->start(n, k);
    QPushButton *newchallenge = control(*scene, "新的挑战");
    // Entry 0 is the board from start() and entry p the one from press p, so indexOf() in the
    // message below is the number of the press that dealt the board first.
    QVector<QStringList> earlier{boardlines(game->board())};
    for (int press = 1; press <= 20; ++press) {
        const QStringList replaced = boardlines(game->board());
        QTest::mouseClick(newchallenge, Qt::LeftButton);
        const QStringList dealt = boardlines(game->board());
        QVERIFY2(dealt != replaced, qPrintable(QStringLiteral("press %1 dealt again\n").arg(press) + dealt.join('\n')));
        QVERIFY2(!earlier.contains(dealt), qPrintable(QStringLiteral("press %1 brought back the board of press %2\n")
                                                          .arg(press).arg(earlier.indexOf(dealt)) + dealt.join('\n')));
        earlier.append(dealt);
        // Stands before the click on (0,0), because that click changes solution and dealmismatch()
        // would then report a difference.
        QCOMPARE(dealmismatch(game->board()), QString());
        QCOMPARE(game->gridmismatch(), QString());
        // One click and a restore prove that the restore goes back to the board of this press and
        // not to an earlier one.
        QTest::mouseClick(game->cell(0, 0), Qt::LeftButton);
        QTest::mouseClick(control(*scene, "恢复"), Qt::LeftButton);
        QCOMPARE(boardlines(game->board()), dealt);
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

// Two seconds of the day whose first puzzles of the mode have the same board,
// found on the rules' own class: the game in play was dealt in the first, and
// the next game, by 新的挑战 or from the start screen, deals in the second the
// board in play. It must draw again, whatever the player has clicked since
// the deal, and show the board drawn.
void TestPlayScene::nextGameDrawsAgainWhenTheDealIsTheBoardItReplaces()
{
    QFETCH(bool, clicked);
    QFETCH(bool, back);
    // Any mode with a repeat would do. 5/5 has fewer possible puzzles than the day has seconds, so
    // the search cannot come back empty.
    const std::optional<std::pair<unsigned, unsigned>> seconds = secondsdealingthesameboard(5, 5);
    QVERIFY(seconds);
    unsigned second = seconds->first;
    // Captured by reference, so the assignment to second further down changes what the next deal
    // is seeded with.
    game->setsecondsource([&second] { return second; });
    game->start(5, 5);
    QCOMPARE(game->gridmismatch(), QString());
    // Taken before the optional click: the board that must not return is the one dealt, not the
    // one the click made of it.
    const QStringList replaced = boardlines(game->board());
    // Guards the premise. If the second deal would not have been this board anyway, the test would
    // pass without showing that the game draws again.
    QCOMPARE(boardlines(firstdeal(5, 5, seconds->second)), replaced);
    if (clicked)
        QTest::mouseClick(game->cell(2, 2), Qt::LeftButton);

    second = seconds->second;
    // The two ways to a next game. On the way back the cells are deleted in between, so the scene
    // has to remember the replaced board without them.
    if (back) {
        QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
        game->start(5, 5);
    } else {
        QTest::mouseClick(control(*scene, "新的挑战"), Qt::LeftButton);
    }
    const QStringList dealt = boardlines(game->board());
    QVERIFY2(dealt != replaced, qPrintable(QStringLiteral("the replaced puzzle was dealt again\n") + dealt.join('\n')));
    QCOMPARE(dealmismatch(game->board()), QString());
    QCOMPARE(game->gridmismatch(), QString());
}

void TestPlayScene::startAfterBackNeverDealsTheBoardItReplaces()
{
    // Every start falls in the same second, so without a check against the last board each round
    // would deal the first one again.
    game->setsecondsource([] { return 7u; });
    game->start(6, 6);
    for (int round = 1; round <= 10; ++round) {
        const QStringList replaced = boardlines(game->board());
        QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
        game->start(6, 6);
        QVERIFY2(boardlines(game->board()) != replaced, qPrintable(QStringLiteral("round %1 dealt again").arg(round)));
        QCOMPARE(dealmismatch(game->board()), QString());
    }
}

// The first game of a run gets the puzzle of its second of the day.
void TestPlayScene::theSecondOfTheDaySeedsThePuzzle()
{
    // 0 and 86399 are the first and last second of a day, with one in between.
    for (unsigned second : {0u, 5000u, 86399u}) {
        // A scene of its own for each second, since only its first game is free of an earlier
        // board that could force another draw. The local game hides the member of that name.
        PlayScene window(nullptr);
        SceneDriver game(window);
        game.setsecondsource([second] { return second; });
        game.start(7, 21);
        QCOMPARE(boardlines(game.board()), boardlines(firstdeal(7, 21, second)));
    }
}

void TestPlayScene::backAfterModeChangeBuildsTheNewGrid()
{
    // From the larger grid to the smaller one: a cell left over from the 49 would show up in the
    // count of 25.
    game->start(7, 7);
    QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
    QVERIFY(scene->findChildren<MyPushButton *>().isEmpty());
    game->start(5, 5);
    QCOMPARE(scene->findChildren<MyPushButton *>().size(), 25);
    QCOMPARE(game->gridmismatch(), QString());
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
        // Returning false lets the event go on to the display, so counting does not stop it from
        // painting.
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paints);
    // init() has set a fake clock already; setting it again puts fakenow at 0 before the game
    // starts.
    usefakeclock();
    game->start(5, 5);
    // A window that is not exposed gets no paint events. Waiting here, before the filter is
    // installed, also keeps the first painting of the window out of the count.
    QVERIFY(QTest::qWaitForWindowExposed(scene));
    QSignalSpy ticks(game->timer(), &QTimer::timeout);
    game->clock()->installEventFilter(&counter);
    const int steps = 100;
    for (int step = 1; step <= steps; ++step) {
        // Set before the wait, so that the tick reads the new time. The last step reaches 300 ms.
        fakenow = 3 * step;
        QVERIFY(ticks.wait());
        QCOMPARE(game->timetext(), GameClock::format(fakenow));
    }
    // Without a lower bound, a display that never repaints would pass the limit below.
    QTRY_VERIFY2(paints >= 1, "the running clock never repainted");
    // 300 ms hold six frames of 50 ms, and two more repaints are allowed, so at most 8 for the 100
    // ticks.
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
    game->start(5, 5);
    QSignalSpy ticks(game->timer(), &QTimer::timeout);
    // The first game's display now stands at 5 s, far ahead of anything the next game shows at its
    // start.
    fakenow = 5000;
    QVERIFY(ticks.wait());
    QVERIFY(game->lcdshows(QStringLiteral("00:00:05:000")));
    if (back) {
        QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
        game->start(5, 5);
    } else {
        QTest::mouseClick(control(*scene, "新的挑战"), Qt::LeftButton);
    }
    // The clock goes on to 5120 and is not set back. The next game started at 5000, so its own
    // time is 120 ms.
    fakenow += 120;
    QVERIFY(ticks.wait());
    QCOMPARE(game->timetext(), QStringLiteral("00:00:00:120"));
    QVERIFY2(game->lcdshows(game->timetext()), "the display does not show the new game's time");
}

// The game time moves on only at the winning click, as when the event loop
// was too busy for a tick between the last tick and the win.
void TestPlayScene::winningClickTakesTheFinalReading()
{
    // Reads 10000 until the board is white and 13333 from then on, so 3333 ms pass in the winning
    // click itself. A win that used the last tick's reading would store 0 ms.
    game->setgameclock(GameClock([this] { return game->board().allwhite() ? 13333 : 10000; }));
    game->start(6, 6);
    // Waits for a tick at 0 ms, so there is an earlier reading which the win has to replace.
    QTRY_COMPARE(game->timetext(), zerotime);
    game->clicksolution();
    QVERIFY(game->winbox()->isVisible());
    QCOMPARE(game->timetext(), QStringLiteral("00:00:03:333"));
    QVERIFY(game->lcdshows(game->timetext()));
    QCOMPARE(filecontent(folder->recordpath("record4.txt")), QByteArray("00:00:03:333"));
    QCOMPARE(game->bestlabel()->text(), QStringLiteral("00:00:03:333"));
}

void TestPlayScene::gameOfADayOrMoreStoresNoBestTime_data()
{
    QTest::addColumn<qint64>("played");
    QTest::addColumn<QByteArray>("stored");
    // The longest time that can become a record: one more millisecond and the hours no longer fit
    // a time of day.
    QTest::newRow("a millisecond less than a day") << GameClock::day - 1 << QByteArray("23:59:59:999");
    QTest::newRow("a day") << GameClock::day << unreadable;
    // Taken modulo a day this game would last 00:00:05:000 and the row after it 00:00:00:001,
    // records that could hardly be beaten.
    QTest::newRow("a day and five seconds") << GameClock::day + 5000 << unreadable;
    QTest::newRow("three days") << 3 * GameClock::day + 1 << unreadable;
}

void TestPlayScene::gameOfADayOrMoreStoresNoBestTime()
{
    QFETCH(qint64, played);
    QFETCH(QByteArray, stored);
    usefakeclock();
    game->start(5, 5);
    fakenow = played;
    game->clicksolution();
    QVERIFY(game->winbox()->isVisible());
    // The player still sees the full length of the game; only storing it is refused.
    QCOMPARE(game->timetext(), GameClock::format(played));
    QVERIFY(game->lcdshows(game->timetext()));
    QCOMPARE(filecontent(folder->recordpath("record.txt")), stored);
    // With nothing stored, the label stays empty instead of showing a time that is not in the
    // file.
    QCOMPARE(game->bestlabel()->text(), stored == unreadable ? QString() : QString::fromLatin1(stored));
}

void TestPlayScene::bestTimeBelongsToItsMode()
{
    // Written before the start, because that is when the label is filled from the file.
    QVERIFY(putfile(folder->recordpath("record.txt"), "00:00:30:000"));
    game->start(5, 5);
    QCOMPARE(game->bestlabel()->text(), QStringLiteral("00:00:30:000"));
    QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
    game->start(6, 6);
    // Both the label and the text behind it must be emptied. If the 30 s of mode 5/5 were left
    // over, the 60 s win below would look slower and not be stored.
    QVERIFY(game->bestlabel()->text().isEmpty());
    QVERIFY(game->recordtext().isEmpty());
    // The game started with the clock at 0, so the reading is the game time: 60000 ms.
    fakenow = msecsof(QStringLiteral("00:01:00:000"));
    game->clicksolution();
    QCOMPARE(filecontent(folder->recordpath("record4.txt")), QByteArray("00:01:00:000"));
    QCOMPARE(game->bestlabel()->text(), QStringLiteral("00:01:00:000"));
    QCOMPARE(filecontent(folder->recordpath("record.txt")), QByteArray("00:00:30:000"));
}

void TestPlayScene::recordIsReplacedOnlyByABetterTime_data()
{
    // held is what the file contains before the game, shown what the label makes of it, and
    // replaced says whether a win at wintime overwrites the file.
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("wintime");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("better") << QByteArray("00:02:00:000") << "00:02:00:000" << "00:01:59:999" << true;
    QTest::newRow("slower") << QByteArray("00:02:00:000") << "00:02:00:000" << "00:02:00:001" << false;
    QTest::newRow("equal") << QByteArray("00:02:00:000") << "00:02:00:000" << "00:02:00:000" << false;
    // Rewritten, the file would hold the 12 bytes of the time: an equal time writes nothing.
    const QByteArray utf16("\xff\xfe" "0\0" "0\0" ":\0" "0\0" "2\0" ":\0" "0\0" "0\0" ":\0" "0\0" "0\0" "0\0", 26);
    // A byte order mark and twelve characters of two bytes make 26. The length is passed because
    // the bytes contain NULs, and the literal is split so that no digit joins the escape before
    // it.
    QTest::newRow("equal, held in UTF-16") << utf16 << "00:02:00:000" << "00:02:00:000" << false;
    QTest::newRow("empty file") << QByteArray() << "" << "05:00:00:000" << true;
    // Without its line end the same time is a prefix of the held text and sorts before it, so it
    // counts as better. In the next row the twelfth character decides, 1 against 0, and the file
    // stays.
    QTest::newRow("line end added by hand") << QByteArray("00:01:00:000\n") << "00:01:00:000\n" << "00:01:00:000" << true;
    QTest::newRow("slower than a time with a line end") << QByteArray("00:01:00:000\n") << "00:01:00:000\n" << "00:01:00:001" << false;
    // Twelve characters plus maxbytes spaces exceed the bound, so the file is treated as holding
    // no text. Its leading 1 ms therefore does not stand in the way of a win.
    QTest::newRow("file above the size bound") << QByteArray("00:00:00:001").append(RecordFile::maxbytes, ' ') << ""
                                               << "00:02:00:000" << true;
    // Texts that sort before every time but are none.
    QTest::newRow("a digit") << QByteArray("0") << "0" << "00:02:00:000" << true;
    // The label shows them as the local 8-bit encoding decodes them (on Windows, one fewer).
    const QByteArray nul(12, '\0');
    QTest::newRow("twelve NUL bytes") << nul << QTextStream(nul).readAll() << "00:02:00:000" << true;
    // A space sorts before a digit, so by text order alone no win could ever replace this line.
    QTest::newRow("a space before a time") << QByteArray(" 00:10:00:000") << " 00:10:00:000" << "00:20:00:000" << true;
}

void TestPlayScene::recordIsReplacedOnlyByABetterTime()
{
    QFETCH(QByteArray, held);
    QFETCH(QString, shown);
    QFETCH(QString, wintime);
    QFETCH(bool, replaced);
    QVERIFY(putfile(folder->recordpath("record8.txt"), held));
    game->start(7, 14);
    QCOMPARE(game->bestlabel()->text(), shown);
    fakenow = msecsof(wintime);
    // Leaves only the lines of the win for the comparison at the end.
    log->clear();
    game->clicksolution();
    QCOMPARE(filecontent(folder->recordpath("record8.txt")), replaced ? wintime.toLatin1() : held);
    QCOMPARE(game->bestlabel()->text(), replaced ? wintime : shown);
    // The first line is the plain text comparison of both times, negative for a better win. In the
    // rows with texts that are no times it is positive and the file is replaced all the same.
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
    // The win takes 1 minute in each row. Here the 10 s written during the game are better and
    // must survive.
    QTest::newRow("better time written meanwhile") << QByteArray("00:05:00:000") << QByteArray("00:00:10:000") << QByteArray("00:00:10:000");
    // The win is slower than the 10 s read at the start but better than the 9 minutes in the file
    // now, so it is stored.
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
    game->start(5, 5);
    QCOMPARE(game->bestlabel()->text(), QString::fromLatin1(atstart));
    // isNull() and not isEmpty(): an empty but non-null array would mean an empty file, which is
    // written like any other text.
    if (meanwhile.isNull())
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(putfile(path, meanwhile));
    fakenow = msecsof(QStringLiteral("00:01:00:000"));
    game->clicksolution();
    QCOMPARE(filecontent(path), stored);
    // The label follows the file even when the win stored nothing, so in the first row it changes
    // from 5 minutes to the 10 s of the other writer.
    QCOMPARE(game->bestlabel()->text(), QString::fromLatin1(stored));
}

// Markup in the file is shown as it stands: it neither formats the label nor
// pulls in a picture.
void TestPlayScene::recordIsShownAsPlainText()
{
    const QString picture = folder->recordpath("red.png");
    // A plain red area is easy to find again: if the label loaded the picture, pure red pixels
    // would appear in it.
    QImage red(60, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(picture));
    const QByteArray markup = "<img src=\"" + picture.toUtf8() + "\">";
    QVERIFY(putfile(folder->recordpath("record.txt"), markup));
    game->start(5, 5);
    // text() returns the markup unchanged however the label draws it, so this alone proves nothing
    // about formatting. The drawn pixels are checked as well.
    QCOMPARE(game->bestlabel()->text(), QString::fromUtf8(markup));
    // RGB32 pixels are opaque, as are the values of qRgb(), so the two can be compared directly.
    const QImage shown = game->bestlabel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
    // If the protection cannot be set up, the test stops here with the reason instead of blaming
    // the game for a changed file.
    QVERIFY2(protection.isActive(), qPrintable(protection.error()));
    game->start(7, 7);
    playtowin();
    // The win is better than the 9 minutes held, so the comparison would have replaced them; only
    // the failed write keeps the file as it is.
    QVERIFY(game->timetext() < QStringLiteral("00:09:00:000"));
    QCOMPARE(filecontent(path), QByteArray("00:09:00:000"));
    // The label shows what the file still holds, not the better time that could not be saved.
    QCOMPARE(game->bestlabel()->text(), QStringLiteral("00:09:00:000"));
}

void TestPlayScene::largestModeTracesItsRecord()
{
    game->start(7, 21);
    // This first game has no record file. The second one below has one, and there the quoted time
    // follows "721" directly.
    QVERIFY(log->lines().contains("721"));
    QVERIFY(log->lines().contains("ai"));
    QTest::mouseClick(control(*scene, "返回"), Qt::LeftButton);
    // Put in place between the games, since the file is read at the start of the second.
    QVERIFY(putfile(folder->recordpath("record9.txt"), "00:03:00:000"));
    log->clear();
    game->start(7, 21);
    const QStringList lines = log->lines();
    const int at = lines.indexOf("721");
    // indexOf() gives -1 if the line is missing, and 0 would mean that the lines of the deal
    // before it are missing.
    QVERIFY(at > 0);
    // mid(at) runs to the end of the log, so nothing may stand between these three lines or after
    // them.
    QCOMPARE(lines.mid(at), (QStringList{"721", "\"00:03:00:000\"", "p"}));
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestPlayScene)
#include "tst_playscene.moc"
