// SPDX-License-Identifier: MIT
// The real game as a blind player meets it: Debian's Orca reads it on a
// desktop of the test's own (an X server with a window manager, a session
// bus and an accessibility bus, speech-dispatcher speaking into the null sink
// of the test's own sound server), and the game is played with keys alone.
// Each step checks what Orca said for it, read from its debug log. The steps
// are one game in order: each case starts where the one before it ended.
#include "accessibilitybus.h"
#include "desktop.h"
#include "game.h"
#include "grid.h"
#include "screenreader.h"
#include "soundserver.h"
#include "windowmanager.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// A square as Orca speaks it when the focus comes to it, "第 1 行 第 2 列 白 check box not checked."
const QString squarespoken = QStringLiteral("^第 (\\d) 行 第 (\\d) 列 (白|黑) ");
// Orca's words for a change of the focused square: checked is black.
const QString pressspoken = QStringLiteral("^(checked|not checked)$");
// A control that Orca names as the focus comes to it.
const QString controlspoken = QStringLiteral("^\\S.* (push button|check box|label|image)\\.?$");
constexpr int boardsize = 5;    // 小/低阶, the mode of a game started before any is chosen

struct Square
{
    int i = -1;     // column
    int j = -1;     // row
    bool black = false;
};

Square parsesquare(const QString &utterance)
{
    const QRegularExpressionMatch match = QRegularExpression(squarespoken).match(utterance);
    if (!match.hasMatch())
        return {};
    return {match.captured(2).toInt() - 1, match.captured(1).toInt() - 1, match.captured(3) == QStringLiteral("黑")};
}

}

class TestE2eOrca : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void tabReachesStartGame();
    void spaceStartsAGameOnTheTopLeftSquareNamedWithItsColour();
    void aPressIsHeard();
    void anArrowNamesTheNextSquare();
    void aWonGameIsAnnounced();
    void everyControlTabReachesInTheVictoryBoxHasAName();
    void escapeNamesTheFocusedControlOnTheStartScreen();
    void theRulesTextIsHeard();

private:
    void key(const QString &name);
    // An arrow key, and the square Orca then names.
    Square step(const QString &arrow);
    QString failure(const QString &what);

    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<WindowManager> windowmanager;
    std::unique_ptr<AccessibilityBus> buses;
    std::unique_ptr<ScreenReader> orca;
    std::unique_ptr<Game> game;
    Square focused;
    Grid black{boardsize};      // the board as Orca has named it so far
    bool failed = false;
};

void TestE2eOrca::initTestCase()
{
    failed = true;      // until the desktop, Orca and the game are up
    desktop = std::make_unique<Desktop>();
    QVERIFY2(desktop->isRunning(), desktop->serverlog().constData());
    windowmanager = std::make_unique<WindowManager>(*desktop);
    QVERIFY2(windowmanager->isRunning(), qPrintable(windowmanager->log()));
    buses = std::make_unique<AccessibilityBus>(desktop->environment().value(QStringLiteral("DISPLAY")));
    QVERIFY2(buses->isRunning(), qPrintable(buses->log()));
    QProcessEnvironment everyone = desktop->environment();
    everyone.insert(buses->clientvariables());
    orca = std::make_unique<ScreenReader>(everyone);
    QVERIFY2(orca->isRunning(), qPrintable(orca->log()));

    game = std::make_unique<Game>(*desktop);
    const QProcessEnvironment variables = buses->clientvariables();
    for (const QString &name : variables.keys())
        game->setenvironment(name, variables.value(name));
    QVERIFY(game->start());
    // The start screen comes with the focus on the loudspeaker.
    QVERIFY2(!orca->hearmatch(QStringLiteral("^Tessarine frame")).isNull(), qPrintable(failure("the start screen")));
    QVERIFY2(!orca->hearmatch(QStringLiteral("^音乐 push button")).isNull(), qPrintable(failure("the loudspeaker")));
    failed = false;
}

void TestE2eOrca::cleanup()
{
    failed = failed || QTest::currentTestFailed();
}

void TestE2eOrca::cleanupTestCase()
{
    if (orca && failed)
        orca->savelog(QStringLiteral(E2E_FAILURE_DIR "/tst_e2e_orca/orca.log"));
    game.reset();
    orca.reset();
    buses.reset();
    windowmanager.reset();
    desktop.reset();
}

void TestE2eOrca::key(const QString &name)
{
    desktop->keys({name});
}

QString TestE2eOrca::failure(const QString &what)
{
    return QStringLiteral("Orca did not say %1; it said lately:\n%2").arg(what, orca->log());
}

Square TestE2eOrca::step(const QString &arrow)
{
    key(arrow);
    return parsesquare(orca->hearmatch(squarespoken));
}

void TestE2eOrca::tabReachesStartGame()
{
    QString spoken;
    for (int tab = 0; tab < 5 && !spoken.startsWith(QStringLiteral("开始游戏")); ++tab) {
        key(QStringLiteral("Tab"));
        spoken = orca->hearmatch(controlspoken);
        QVERIFY2(!spoken.isNull(), qPrintable(failure("the control Tab went to")));
    }
    QCOMPARE(spoken, QStringLiteral("开始游戏 push button."));
}

void TestE2eOrca::spaceStartsAGameOnTheTopLeftSquareNamedWithItsColour()
{
    key(QStringLiteral("space"));
    QVERIFY2(!orca->hearmatch(QStringLiteral("^Tessarine frame")).isNull(), qPrintable(failure("the game's window")));
    const QString spoken = orca->hearmatch(squarespoken);
    QVERIFY2(!spoken.isNull(), qPrintable(failure("the square that has the focus")));
    focused = parsesquare(spoken);
    black.set(0, 0, focused.black);
    QCOMPARE(focused.i, 0);
    QCOMPARE(focused.j, 0);
    // Checked when black, and the name says the same colour.
    QVERIFY2(spoken.endsWith(focused.black ? QStringLiteral(" checked.") : QStringLiteral(" not checked.")), qPrintable(spoken));
}

void TestE2eOrca::aPressIsHeard()
{
    key(QStringLiteral("space"));
    focused.black = !focused.black;
    black.set(0, 0, focused.black);
    const QString spoken = orca->hearmatch(pressspoken);
    QVERIFY2(!spoken.isNull(), qPrintable(failure("the press of the square")));
    QCOMPARE(spoken, focused.black ? QStringLiteral("checked") : QStringLiteral("not checked"));
}

void TestE2eOrca::anArrowNamesTheNextSquare()
{
    const Square next = step(QStringLiteral("Right"));
    QVERIFY2(next.i == 1 && next.j == 0, qPrintable(failure("第 1 行 第 2 列")));
    focused = next;
    black.set(next.i, next.j, next.black);
}

void TestE2eOrca::aWonGameIsAnnounced()
{
    // The board as Orca names it, square by square: along the first row, then
    // back and forth along the others.
    auto walk = [&](const QString &arrow) {
        const Square next = step(arrow);
        if (next.i < 0)
            return false;
        focused = next;
        black.set(next.i, next.j, next.black);
        return true;
    };
    const QString lost = failure("the square an arrow went to");
    for (int j = 0; j < boardsize; ++j) {
        const bool rightward = j % 2 == 0;
        while (rightward ? focused.i < boardsize - 1 : focused.i > 0)
            QVERIFY2(walk(rightward ? QStringLiteral("Right") : QStringLiteral("Left")), qPrintable(lost));
        if (j < boardsize - 1)
            QVERIFY2(walk(QStringLiteral("Down")), qPrintable(lost));
    }
    const QVector<Grid> ways = solutions(black);
    QVERIFY(!ways.isEmpty());
    Grid presses = ways.first();
    for (const Grid &way : ways)
        if (way.count() < presses.count())
            presses = way;

    // Each press is heard; the last wins.
    const QVector<QPoint> squares = presses.squares();
    for (int p = 0; p < squares.size(); ++p) {
        const QPoint target = squares[p];
        while (focused.i != target.x())
            QVERIFY2(walk(focused.i < target.x() ? QStringLiteral("Right") : QStringLiteral("Left")), qPrintable(lost));
        while (focused.j != target.y())
            QVERIFY2(walk(focused.j < target.y() ? QStringLiteral("Down") : QStringLiteral("Up")), qPrintable(lost));
        key(QStringLiteral("space"));
        if (p == squares.size() - 1)
            break;
        const QString spoken = orca->hearmatch(pressspoken);
        QVERIFY2(!spoken.isNull(), qPrintable(failure("the press")));
        focused.black = spoken == QStringLiteral("checked");
    }
    const QString announced = orca->hearmatch(QStringLiteral("胜利|棒棒哒"));
    QVERIFY2(!announced.isNull(), qPrintable(failure("the victory")));
}

void TestE2eOrca::everyControlTabReachesInTheVictoryBoxHasAName()
{
    // The box's button has the focus once Orca has been told so; until then
    // Orca's focus is the box itself.
    QVERIFY2(!orca->hearmatch(QStringLiteral("^OK push button")).isNull(), qPrintable(failure("the box's button")));
    // Orca's "where am I" names what has the focus, whether Tab moved it or not.
    for (int tab = 0; tab < 3; ++tab) {
        key(QStringLiteral("Tab"));
        key(QStringLiteral("KP_Enter"));
        const QString spoken = orca->hearmatch(controlspoken + QStringLiteral("|^(?!tab |space |return )\\S"));
        QVERIFY2(!spoken.isNull(), qPrintable(failure("the control that has the focus")));
        QVERIFY2(QRegularExpression(controlspoken).match(spoken).hasMatch(), qPrintable(spoken));
    }
}

void TestE2eOrca::escapeNamesTheFocusedControlOnTheStartScreen()
{
    // The box closed, the focus is back on the square that won.
    key(QStringLiteral("Return"));
    QVERIFY2(!orca->hearmatch(squarespoken).isNull(), qPrintable(failure("the square that won")));
    key(QStringLiteral("Escape"));
    QVERIFY2(!orca->hearmatch(QStringLiteral("^Tessarine frame")).isNull(), qPrintable(failure("the start screen")));
    const QString spoken = orca->hearmatch(controlspoken);
    QCOMPARE(spoken, QStringLiteral("开始游戏 push button."));
}

void TestE2eOrca::theRulesTextIsHeard()
{
    key(QStringLiteral("Tab"));
    QCOMPARE(orca->hearmatch(controlspoken), QStringLiteral("游戏说明 push button."));
    key(QStringLiteral("space"));
    QVERIFY2(!orca->hearmatch(QStringLiteral("^游戏说明 frame")).isNull(), qPrintable(failure("the rules' window")));
    // With the window, as its description.
    const QString rules = orca->hearmatch(QStringLiteral("游戏规则介绍"));
    QVERIFY2(!rules.isNull(), qPrintable(failure("the rules")));
    QVERIFY2(rules.contains(QStringLiteral("格子本身和上下左右4个格子都将反色")), qPrintable(rules));
    // And it is spoken, into the test's own sound server.
    QVERIFY2(SoundServer::audible(3000), "nothing reached the sound server's null sink");
    key(QStringLiteral("Tab"));
    QVERIFY2(!orca->hearmatch(QStringLiteral("^点击前 image")).isNull(), qPrintable(failure("the first picture")));
    QVERIFY2(!orca->hearmatch(QStringLiteral("蓝色圆点")).isNull(), qPrintable(failure("the first picture's description")));
}

QTEST_GUILESS_MAIN(TestE2eOrca)
#include "tst_e2e_orca.moc"
