// SPDX-License-Identifier: MIT
// The real game played with the keyboard alone, every key sent through XTEST:
// F10 and the arrow keys choose the mode, Tab reaches 开始游戏, the arrow keys
// walk the board and Space presses, Return closes the victory box and Escape
// goes back. The screenshots show where the focus is at each step; they are
// kept in the build tree beside the failures.
#include "grid.h"
#include "layout.h"
#include "screen.h"
#include "session.h"

#include <QDir>
#include <QtTest>

namespace {

const QString screensfolder = QStringLiteral(E2E_FAILURE_DIR "/../keyboard-screens");

}

class TestE2eKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void wholeGameWithTheKeyboardAlone();

private:
    bool waitforring(Session &session, const XWindow &window, const QRect &control, const QString &label);
    int visiblecount(Session &session) { return session.desktop.visiblewindows().size(); }
};

// Waits for a screenshot with the ring around the control, and keeps it.
bool TestE2eKeyboard::waitforring(Session &session, const XWindow &window, const QRect &control, const QString &label)
{
    QImage seen;
    const bool shown = waitfor([&] {
        seen = session.look(window, label);
        return Screen::focusringat(seen, control);
    });
    QDir().mkpath(screensfolder);
    seen.save(QStringLiteral("%1/%2.png").arg(screensfolder, label));
    return shown;
}

void TestE2eKeyboard::wholeGameWithTheKeyboardAlone()
{
    Session session;
    QVERIFY(session.start());
    const XWindow main = session.waitforwindow(Session::Window::main);
    QVERIFY(main.isValid());
    // The X input focus, as a window manager gives it to a new window.
    session.desktop.focus(main);

    // F10 opens 游戏 with no item current; 中, then its 中阶: a board of 6.
    const int chosen = session.game.tracecount(QStringLiteral("k"));
    const int windows = visiblecount(session);
    session.desktop.keys({QStringLiteral("F10")});
    QVERIFY2(waitfor([&] { return visiblecount(session) == windows + 1; }), "F10 opened no menu");
    session.desktop.keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Right")});
    QVERIFY2(waitfor([&] { return visiblecount(session) == windows + 2; }), "no submenu");
    session.desktop.keys({QStringLiteral("Down"), QStringLiteral("Return")});
    QVERIFY(session.game.waitfortrace(QStringLiteral("k"), chosen + 1));
    QVERIFY(waitfor([&] { return visiblecount(session) == windows; }));

    // Tab to 开始游戏, the ring showing where the focus is.
    bool onstart = false;
    for (int press = 0; press < 6 && !onstart; ++press) {
        session.desktop.keys({QStringLiteral("Tab")});
        onstart = waitfor([&] { return Screen::focusringat(session.look(main, QStringLiteral("tab")), Layout::startbutton); }, 1500);
    }
    QVERIFY2(onstart, "Tab never showed the focus on 开始游戏");
    QVERIFY(waitforring(session, main, Layout::startbutton, QStringLiteral("1-start-screen")));
    session.desktop.keys({QStringLiteral("space")});
    XWindow scene = session.waitforwindow(Session::Window::scene);
    QVERIFY(scene.isValid());
    QVERIFY2(waitforring(session, scene, Layout::cell(0, 0), QStringLiteral("2-board")), "the focus is not on the board");

    const Grid black = session.board(scene);
    QCOMPARE(black.size(), 6);
    const QVector<Grid> ways = solutions(black);
    QVERIFY(!ways.isEmpty());
    QVector<QPoint> presses = ways.first().squares();
    std::sort(presses.begin(), presses.end(), [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    QVERIFY(!presses.isEmpty());
    QPoint at(0, 0);
    bool first = true;
    for (const QPoint &square : presses) {
        QStringList keys;
        for (; at.x() < square.x(); at.rx()++) keys << QStringLiteral("Right");
        for (; at.x() > square.x(); at.rx()--) keys << QStringLiteral("Left");
        for (; at.y() < square.y(); at.ry()++) keys << QStringLiteral("Down");
        if (!keys.isEmpty())
            session.desktop.keys(keys);
        if (first) {
            QVERIFY2(waitforring(session, scene, Layout::cell(at.x(), at.y()), QStringLiteral("3-first-press")),
                     "the arrows did not take the focus there");
            first = false;
        }
        session.desktop.keys({QStringLiteral("space")});
    }
    QVERIFY(session.waitforvictory());
    // The box's button has the focus: Return closes it, and the board has the keys again.
    session.desktop.keys({QStringLiteral("Return")});
    QVERIFY(waitfor([&] { return !session.victoryshown(); }));
    scene = session.waitforwindow(Session::Window::scene);
    QVERIFY(scene.isValid());
    QCOMPARE(session.board(scene).count(), 0);
    QVERIFY2(waitforring(session, scene, Layout::cell(at.x(), at.y()), QStringLiteral("4-won")), "the focus did not come back to the board");

    // Escape goes back, to 开始游戏.
    session.desktop.keys({QStringLiteral("Escape")});
    QVERIFY(session.waitforwindow(Session::Window::main).isValid());
    QVERIFY2(waitforring(session, session.waitforwindow(Session::Window::main), Layout::startbutton, QStringLiteral("5-back")),
             "the focus did not come back to 开始游戏");
    session.finish();
}

QTEST_GUILESS_MAIN(TestE2eKeyboard)
#include "tst_e2e_keyboard.moc"
