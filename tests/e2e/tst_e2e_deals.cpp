// SPDX-License-Identifier: MIT
#include "layout.h"
#include "screen.h"
#include "sessiontest.h"

#include <QFile>
#include <QtTest>

#include <memory>

// Checks that a new deal differs from the board before it, both by the new challenge button and by
// going back and starting again. init() freezes the game's time of day, so deals that depended on
// it alone would repeat and fail. Each board is compared with its predecessor only, not with all
// earlier ones.
class TestDeals : public SessionTest
{
    Q_OBJECT

private slots:
    // Runs in place of the base's init(); initTestCase() and cleanup() are still the base's.
    void init();

    void newChallengeDealsANewBoardEachTime();
    void startAfterBackDealsANewBoard();

private:
    // The board on screen once it is no longer `replaced`; an empty grid
    // when it stays the same.
    Grid newboard(const XWindow &scene, const Grid &replaced);
};

// Every deal of the test falls in the same second of the day: the game's
// time of day stands still at noon.
void TestDeals::init()
{
    session = std::make_unique<Session>();
    // The variables are set before start(), as a process gets its environment when it is launched.
    session->game.setenvironment(QStringLiteral("LD_PRELOAD"), QStringLiteral(E2E_FAKETIME));
    session->game.setenvironment(QStringLiteral("FAKETIME"), QStringLiteral("2026-06-01 12:00:00"));
    // The monotonic clock stays real, so timers that rely on it go on.
    session->game.setenvironment(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    QVERIFY2(session->start(), "the game did not show its window on its own X server");
    QFile maps(QStringLiteral("/proc/%1/maps").arg(session->game.pid()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    // The loader only warns when it cannot preload a library, and the game would then run on real
    // time unnoticed.
    QVERIFY2(maps.readAll().contains("libfaketime"), "the game's time of day is not frozen");
}

Grid TestDeals::newboard(const XWindow &scene, const Grid &replaced)
{
    const auto changed = [&] {
        const Grid shown = Screen::readboard(session->look(scene, QStringLiteral("deal")));
        // An unreadable picture gives another size and does not pass for a new deal.
        return shown.size() == replaced.size() && shown != replaced;
    };
    // The first differing picture may be half drawn, so the board is read again once steady.
    return waitfor(changed) ? session->board(scene) : Grid();
}

void TestDeals::newChallengeDealsANewBoardEachTime()
{
    const XWindow scene = session->startgame();
    QVERIFY(scene.isValid());
    Grid board = session->board(scene);
    for (int press = 1; press <= 10; ++press) {
        session->pressbutton(scene, Layout::newbutton);
        const Grid dealt = newboard(scene, board);
        // newboard() gives an empty grid when nothing changed, so unequal sizes mean a repeated
        // deal.
        QVERIFY2(dealt.size() == board.size(), qPrintable(QStringLiteral("press %1 of 新的挑战 dealt the board again:\n").arg(press) + board.text()));
        QVERIFY2(dealt != board, qPrintable(dealt.text()));
        board = dealt;
    }
}

void TestDeals::startAfterBackDealsANewBoard()
{
    XWindow scene = session->startgame();
    QVERIFY(scene.isValid());
    Grid board = session->board(scene);
    for (int round = 1; round <= 3; ++round) {
        QVERIFY(session->back(scene).isValid());
        scene = session->startgame();
        QVERIFY(scene.isValid());
        const Grid dealt = session->board(scene);
        QVERIFY2(dealt != board, qPrintable(QStringLiteral("start %1 after back dealt the board again:\n").arg(round) + board.text()));
        board = dealt;
    }
}

QTEST_GUILESS_MAIN(TestDeals)
#include "tst_e2e_deals.moc"
