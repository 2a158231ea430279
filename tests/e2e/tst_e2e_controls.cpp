// SPDX-License-Identifier: MIT
#include "gametrace.h"
#include "layout.h"
#include "screen.h"
#include "sessiontest.h"

#include <QtTest>

namespace {

// The square whose click turns one board into the other; (-1, -1) when no single click does.
QPoint clickbetween(const Grid &before, const Grid &after)
{
    const Grid changed = before ^ after;
    for (int i = 0; i < before.size(); ++i)
        for (int j = 0; j < before.size(); ++j)
            if (Grid::click(before.size(), i, j) == changed)
                return QPoint(i, j);
    return QPoint(-1, -1);
}

}

class TestControls : public SessionTest
{
    Q_OBJECT

private slots:
    void hintSolvesTheBoardAndSetsNoBestTime();
    void restoreBringsBackTheStartingBoard();
    void newChallengeRestartsTheClock();
    void inputOtherThanALeftClickChangesNothing_data();
    void inputOtherThanALeftClickChangesNothing();
};

// Each hint clicks one square; together they are a solution with one click
// for each of the k squares that made the puzzle.
void TestControls::hintSolvesTheBoardAndSetsNoBestTime()
{
    const XWindow scene = session->startgame();
    QVERIFY(scene.isValid());
    Grid board = session->board(scene);
    const int n = board.size();
    QCOMPARE(n, 5);
    const QVector<Grid> ways = solutions(board);
    Grid hinted(n);
    bool won = false;
    for (int press = 1; press <= n * n && !won; ++press) {
        session->pressbutton(scene, Layout::hintbutton);
        Grid after;
        QVERIFY(waitfor([&] {
            won = session->victoryshown();
            after = Screen::readboard(session->look(scene, QStringLiteral("after-hint")));
            return won || (after.size() == n && after != board);
        }));
        if (won) {
            QVERIFY(session->closevictory());
            after = session->board(scene);
        }
        const QPoint square = clickbetween(board, after);
        QVERIFY2(square.x() >= 0, qPrintable(board.text() + QStringLiteral("after hint ") + QString::number(press) + QLatin1Char('\n') + after.text()));
        QVERIFY2(!hinted.at(square.x(), square.y()), "a hint clicked a square twice");
        hinted.set(square.x(), square.y(), true);
        board = after;
    }
    QVERIFY(won);
    QCOMPARE(board, Grid(n));
    QVERIFY2(ways.contains(hinted), qPrintable(hinted.text()));
    QCOMPARE(hinted.count(), 5);

    // The game writes a record together with showing the victory box, long gone by now.
    QCOMPARE(session->game.folderfiles(), QStringList());
    for (const QString &line : session->game.tracelines())
        QVERIFY2(!iscomparison(line), "a win with hints compared its time with the best time");
}

void TestControls::restoreBringsBackTheStartingBoard()
{
    const XWindow scene = session->startgame();
    QVERIFY(scene.isValid());
    const Grid start = session->board(scene);
    const int n = start.size();
    QCOMPARE(n, 5);
    const QImage startpicture = session->look(scene, QStringLiteral("start")).copy(Layout::board(n));

    // Three clicks cannot win: the puzzle is made of 5, and the other solutions
    // differ from those 5 in at least 12 squares.
    Grid clicks(n);
    clicks.set(0, 0, true);
    clicks.set(2, 1, true);
    clicks.set(n - 1, n - 1, true);
    session->clickcells(scene, clicks);
    QVERIFY(session->waitforboard(scene, afterclicks(start, clicks)));
    const qint64 beforerestore = Screen::clockmsecs(session->clock(scene));
    QVERIFY(beforerestore >= 0);

    session->pressbutton(scene, Layout::restorebutton);
    QVERIFY(waitfor([&] {
        return Screen::difference(session->look(scene, QStringLiteral("restored")).copy(Layout::board(n)), startpicture) == 0;
    }));
    QVERIFY2(Screen::clockmsecs(session->clock(scene)) > beforerestore, "restore stopped or reset the clock");
}

// In 中 / 低阶 the click matrix is invertible, so the new puzzle shows its k = 6
// squares as the one solution.
void TestControls::newChallengeRestartsTheClock()
{
    QVERIFY(session->choosemode(1, 0, Session::Input::mouse));
    const XWindow scene = session->startgame();
    QVERIFY(scene.isValid());
    QVERIFY(session->waitforclockpast(scene, 1500));
    const qint64 beforenew = Screen::clockmsecs(session->clock(scene));

    session->pressbutton(scene, Layout::newbutton);
    qint64 afternew = -1;
    QVERIFY(waitfor([&] {
        afternew = Screen::clockmsecs(session->clock(scene));
        return afternew >= 0 && afternew < beforenew;
    }));
    QVERIFY2(session->waitforclockpast(scene, afternew), "the clock does not run after a new challenge");

    const Grid board = session->board(scene);
    QCOMPARE(board.size(), 6);
    const QVector<Grid> ways = solutions(board);
    QCOMPARE(ways.size(), 1);
    QCOMPARE(ways.first().count(), 6);
}

void TestControls::inputOtherThanALeftClickChangesNothing_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("right click") << QStringLiteral("right");
    QTest::newRow("middle click") << QStringLiteral("middle");
    QTest::newRow("press dragged off the square") << QStringLiteral("drag");
}

// A left click after the input is the barrier: once its effect shows, the
// input before it has been handled.
void TestControls::inputOtherThanALeftClickChangesNothing()
{
    QFETCH(QString, input);
    const XWindow scene = session->startgame();
    QVERIFY(scene.isValid());
    const Grid start = session->board(scene);
    const int n = start.size();
    const QImage startpicture = session->look(scene, QStringLiteral("start")).copy(Layout::board(n));

    const QPoint target = scene.centreof(Layout::cell(2, 2));
    if (input == QLatin1String("right")) {
        session->desktop.click(target, 3);
    } else if (input == QLatin1String("middle")) {
        session->desktop.click(target, 2);
    } else {
        session->desktop.press(target);
        session->desktop.moveto(scene.at(QPoint(700, 800)));
        session->desktop.release();
    }
    session->desktop.click(scene.centreof(Layout::cell(0, 0)));
    QVERIFY(session->waitforboard(scene, start ^ Grid::click(n, 0, 0)));
    QCOMPARE(session->desktop.visiblewindows().size(), 1);

    session->desktop.click(scene.centreof(Layout::cell(0, 0)));
    session->desktop.moveto(scene.at(QPoint(700, 800)));
    QVERIFY(session->waitforboard(scene, start));
    QCOMPARE(Screen::difference(session->look(scene, QStringLiteral("end")).copy(Layout::board(n)), startpicture), 0);
}

QTEST_GUILESS_MAIN(TestControls)
#include "tst_e2e_controls.moc"
