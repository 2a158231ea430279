// SPDX-License-Identifier: MIT
// The Windows game from its zip under Wine, played with the keyboard alone,
// every key sent through XTEST: F10 and the arrow keys choose the mode, Tab
// reaches 开始游戏, the arrow keys walk the board and Space presses, Return
// closes the victory box and Escape goes back; the focus ring is found in the
// screenshots at each step.

#include "desktop.h"
#include "gamewindows.h"
#include "grid.h"
#include "installation.h"
#include "layout.h"
#include "screen.h"
#include "unpackedzip.h"
#include "winegame.h"
#include "wineprefix.h"
#include "zipgametest.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <memory>

class TestWineKeyboard : public ZipGameTest
{
    Q_OBJECT

private slots:
    void wholeGameWithTheKeyboardAlone();

private:
    QImage look(const XWindow &window, const QString &label);
    bool waitforring(const XWindow &window, const QRect &control, const QString &label);
    int visiblecount() { return desktop->visiblewindows().size(); }
};

QImage TestWineKeyboard::look(const XWindow &window, const QString &label)
{
    return Screen::clientarea(desktop->screenshot(label), window);
}

bool TestWineKeyboard::waitforring(const XWindow &window, const QRect &control, const QString &label)
{
    return waitfor([&] { return Screen::focusringat(look(window, label), control); }, windowmsecs);
}

void TestWineKeyboard::wholeGameWithTheKeyboardAlone()
{
    desktop = std::make_unique<Desktop>();
    QVERIFY2(desktop->isRunning(), "no X server");
    prefix = std::make_unique<WinePrefix>(*desktop);
    QVERIFY2(prefix->create(), "Wine cannot set up a fresh prefix");
    game = std::make_unique<WineGame>(*prefix);
    QVERIFY(game->start(program, windowspath(play.path())));
    const XWindow main = waitforgamewindow(*desktop, Layout::gametitle, QString(), windowmsecs);
    QVERIFY2(main.isValid(), "the game shows no window");
    // The X input focus, as a window manager gives it to a new window.
    desktop->focus(main);

    // F10 opens 游戏 with no item current; 中, then its 中阶: a board of 6.
    const int windows = visiblecount();
    desktop->keys({QStringLiteral("F10")});
    QVERIFY2(waitfor([&] { return visiblecount() == windows + 1; }, windowmsecs), "F10 opened no menu");
    desktop->keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Right")});
    QVERIFY2(waitfor([&] { return visiblecount() == windows + 2; }, windowmsecs), "no submenu");
    desktop->keys({QStringLiteral("Down"), QStringLiteral("Return")});
    QVERIFY(waitfor([&] { return visiblecount() == windows; }, windowmsecs));

    bool onstart = false;
    for (int press = 0; press < 6 && !onstart; ++press) {
        desktop->keys({QStringLiteral("Tab")});
        onstart = waitfor([&] { return Screen::focusringat(look(main, QStringLiteral("tab")), Layout::startbutton); }, 3000);
    }
    QVERIFY2(onstart, "Tab never showed the focus on 开始游戏");
    desktop->keys({QStringLiteral("space")});
    const XWindow scene = waitforgamewindow(*desktop, Layout::gametitle, main.id, windowmsecs);
    QVERIFY2(scene.isValid(), "no play scene");
    QVERIFY2(waitforring(scene, Layout::cell(0, 0), QStringLiteral("board")), "the focus is not on the board");

    const Grid black = steadyboard([&] { return look(scene, QStringLiteral("board")); }, windowmsecs);
    QCOMPARE(black.size(), 6);
    const QVector<Grid> ways = solutions(black);
    QVERIFY(!ways.isEmpty());
    const QHash<Qt::Key, QString> keynames{{Qt::Key_Right, QStringLiteral("Right")}, {Qt::Key_Left, QStringLiteral("Left")},
                                           {Qt::Key_Down, QStringLiteral("Down")}, {Qt::Key_Space, QStringLiteral("space")}};
    const KeyboardClicks play = keyboardclicks(ways.first());
    QStringList keys;
    for (Qt::Key key : play.keys)
        keys << keynames.value(key);
    desktop->keys(keys);
    QVERIFY2(waitfor([&] { return !desktop->visiblewindows(Layout::victorytitle).isEmpty(); }, windowmsecs), "no victory box");
    desktop->keys({QStringLiteral("Return")});
    QVERIFY(waitfor([&] { return desktop->visiblewindows(Layout::victorytitle).isEmpty(); }, windowmsecs));
    QVERIFY2(waitforring(scene, Layout::cell(play.end.x(), play.end.y()), QStringLiteral("won")), "the focus did not come back to the board");
    QCOMPARE(steadyboard([&] { return look(scene, QStringLiteral("won")); }, windowmsecs).count(), 0);

    desktop->keys({QStringLiteral("Escape")});
    const XWindow back = waitforgamewindow(*desktop, Layout::gametitle, scene.id, windowmsecs);
    QVERIFY2(back.isValid(), "Escape did not bring the start screen back");
    QVERIFY2(waitforring(back, Layout::startbutton, QStringLiteral("back")), "the focus did not come back to 开始游戏");
}

QTEST_GUILESS_MAIN(TestWineKeyboard)
#include "tst_wine_keyboard.moc"
