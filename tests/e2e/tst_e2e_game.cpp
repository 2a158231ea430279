// SPDX-License-Identifier: MIT
#include "gametrace.h"
#include "layout.h"
#include "screen.h"
#include "sessiontest.h"
#include "testfiles.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

namespace {

const QString timepattern = QStringLiteral("^\\d\\d:[0-5]\\d:[0-5]\\d:\\d\\d\\d$");

// The solution with the fewest clicks, the first of them on a tie. The list must not be empty, as
// the result of min_element is dereferenced unchecked.
Grid lightest(const QVector<Grid> &ways)
{
    return *std::min_element(ways.begin(), ways.end(), [](const Grid &a, const Grid &b) { return a.count() < b.count(); });
}

bool hasweight(const QVector<Grid> &ways, int weight)
{
    return std::any_of(ways.begin(), ways.end(), [weight](const Grid &way) { return way.count() == weight; });
}

}

class TestGame : public SessionTest
{
    Q_OBJECT

private slots:
    void wholeGameIsWonFromWhatTheScreenShows();
    void storedBestTimeGivesWayOnlyToAFasterWin_data();
    void storedBestTimeGivesWayOnlyToAFasterWin();
    void modeWithoutRecordShowsNoOtherModesBestTime();

private:
    // Clicks a solution read off the screen and closes the victory box.
    void win(const XWindow &scene);
};

// A failing QVERIFY in here returns from this helper only, so callers ask
// QTest::currentTestFailed() afterwards and stop there.
void TestGame::win(const XWindow &scene)
{
    const Grid black = session->board(scene);
    const QVector<Grid> ways = solutions(black);
    QVERIFY2(!ways.isEmpty(), qPrintable(QStringLiteral("no solution for the board\n") + black.text()));
    session->clickcells(scene, lightest(ways));
    QVERIFY(session->waitforvictory());
    QVERIFY(session->closevictory());
}

void TestGame::wholeGameIsWonFromWhatTheScreenShows()
{
    // Counted before the start, so that only the lines the start itself adds are examined.
    const int linesbefore = session->game.tracelines().size();
    const XWindow scene = session->startgame();
    QVERIFY(scene.isValid());
    QCOMPARE(scene.geometry.size(), GameLook::windowsize);
    const QStringList lines = session->game.tracelines().mid(linesbefore);
    // Without an "x" line, indexOf gives -1 and mid(-1, 7) yields six lines at most, so the size
    // check below fails too.
    QStringList started = lines.mid(lines.indexOf(QStringLiteral("x")), 7);
    QVERIFY2(started.size() == 7, qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY(started[4] == QLatin1String("true") || started[4] == QLatin1String("false"));
    // This value may be either, so once checked it is replaced by a fixed word and the seven lines
    // compare as one list.
    started[4] = QStringLiteral("<bool>");
    QCOMPARE(started, QStringList({"x", "a", "b", "c", "<bool>", "d", "p"}));

    const Grid black = session->board(scene);
    QCOMPARE(black.size(), 5);
    const QVector<Grid> ways = solutions(black);
    // Adding a pattern of the null space to one solution gives another, so a solvable board has 2
    // x 2 = 4 and an unsolvable one none. One of the four must press exactly five squares, though
    // it need not be the lightest.
    QCOMPARE(ways.size(), 4);   // the 5 x 5 click matrix has a null space of dimension 2
    QVERIFY2(hasweight(ways, 5), qPrintable(black.text()));

    const qint64 early = Screen::clockmsecs(session->clock(scene));
    QVERIFY(early >= 0);
    QVERIFY2(session->waitforclockpast(scene, early), "the clock does not run");

    const int linesbeforewin = session->game.tracelines().size();
    session->clickcells(scene, lightest(ways));
    QVERIFY(session->waitforvictory());
    QVERIFY(session->closevictory());
    // The same id shows that the play scene outlived the victory box and was not made anew.
    QCOMPARE(session->waitforwindow(Session::Window::scene).id, scene.id);
    QCOMPARE(session->board(scene), Grid(5));

    // The clock shows milliseconds, so a running one would change its picture within the 400 ms.
    // Only once it stands still can its text be read and compared with the record file.
    const QImage frozen = session->look(scene, QStringLiteral("frozen-clock")).copy(Layout::clock);
    QTest::qWait(400);
    QCOMPARE(Screen::difference(session->look(scene, QStringLiteral("still-frozen")).copy(Layout::clock), frozen), 0);
    const QString shown = session->clock(scene);
    QVERIFY2(Screen::clockmsecs(shown) > early, qPrintable(shown));

    const QString record = session->game.recordpath(QStringLiteral("record.txt"));
    QVERIFY(waitfor([&] { return filetext(record) == shown; }));
    QVERIFY(QRegularExpression(timepattern).match(filetext(record)).hasMatch());
    QCOMPARE(session->game.folderfiles(), QStringList{"record.txt"});
    const QStringList winlines = session->game.tracelines().mid(linesbeforewin);
    const int quoted = winlines.indexOf(QLatin1Char('"') + shown + QLatin1Char('"'));
    // The trace must hold the final time in quotes directly after a comparison. Asking for an
    // index of at least 1 rules out both a missing line (-1) and a first line with nothing before
    // it.
    QVERIFY2(quoted >= 1 && iscomparison(winlines[quoted - 1]), qPrintable(winlines.join(QLatin1Char('|'))));
    QVERIFY(session->game.isRunning());
}

void TestGame::storedBestTimeGivesWayOnlyToAFasterWin_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("unbeatable time stays") << QStringLiteral("00:00:00:001") << false;
    QTest::newRow("slow time gives way") << QStringLiteral("23:59:59:999") << true;
}

void TestGame::storedBestTimeGivesWayOnlyToAFasterWin()
{
    QFETCH(QString, stored);
    QFETCH(bool, replaced);
    // 中 / 中阶 keeps its best time in record5.txt.
    const QString record = session->game.recordpath(QStringLiteral("record5.txt"));
    // The record is written before the game of this mode starts and is won.
    QVERIFY(putfile(record, stored.toUtf8()));

    QVERIFY(session->choosemode(1, 1, Session::Input::mouse));
    const XWindow scene = session->startgame();
    QVERIFY(scene.isValid());
    QCOMPARE(session->board(scene).size(), 6);
    win(scene);
    if (QTest::currentTestFailed())
        return;
    const QString shown = session->clock(scene);
    QVERIFY(Screen::clockmsecs(shown) > 0);
    // The stored 23:59:59:999 must become the time on the clock, while 00:00:00:001 must still be
    // in the file after the win.
    const QString expected = replaced ? shown : stored;
    QVERIFY2(waitfor([&] { return filetext(record) == expected; }, 3000), qPrintable(filetext(record)));
    QCOMPARE(session->game.folderfiles(), QStringList{"record5.txt"});
}

void TestGame::modeWithoutRecordShowsNoOtherModesBestTime()
{
    XWindow scene = session->startgame();
    QVERIFY(scene.isValid());
    // The label is compared as a picture throughout: this look, taken before any win, is what a
    // mode without a record must show.
    const QImage nobest = session->look(scene, QStringLiteral("no-best-time")).copy(Layout::bestlabel);
    win(scene);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(waitfor([this] { return session->game.folderfiles() == QStringList{"record.txt"}; }));
    const QImage withbest = session->look(scene, QStringLiteral("best-time")).copy(Layout::bestlabel);
    // The two looks must differ, otherwise the comparisons below would hold whatever the label
    // showed.
    QVERIFY2(Screen::difference(withbest, nobest) > 0, "the best time of the win is not shown");

    QVERIFY(session->back(scene).isValid());
    QVERIFY(session->choosemode(1, 0, Session::Input::mouse));
    scene = session->startgame();
    QVERIFY(scene.isValid());
    // The board of 6 proves that the mode did change, so the label compared next belongs to the
    // other mode.
    QCOMPARE(session->board(scene).size(), 6);
    QCOMPARE(Screen::difference(session->look(scene, QStringLiteral("other-mode")).copy(Layout::bestlabel), nobest), 0);

    QVERIFY(session->back(scene).isValid());
    QVERIFY(session->choosemode(0, 0, Session::Input::mouse));
    scene = session->startgame();
    QVERIFY(scene.isValid());
    QCOMPARE(session->board(scene).size(), 5);
    // Back in the first mode the label must match the look after the win to the pixel: visiting
    // another mode neither lost nor changed the best time.
    QCOMPARE(Screen::difference(session->look(scene, QStringLiteral("same-mode-again")).copy(Layout::bestlabel), withbest), 0);
}

QTEST_GUILESS_MAIN(TestGame)
#include "tst_e2e_game.moc"
