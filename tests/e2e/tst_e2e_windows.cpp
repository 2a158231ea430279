// SPDX-License-Identifier: MIT
#include "layout.h"
#include "sessiontest.h"

#include <QtTest>

// Checks the game's windows on a live session: each one opens where the one before it stood, and
// closing the start screen, the play scene or the tutorial ends the program with status 0. The
// first test moves windows between steps, so a place taken over can be told from a default one.
// The second runs once per data row, whose Session::Window values need the metatype declared here.
Q_DECLARE_METATYPE(Session::Window)

class TestWindows : public SessionTest
{
    Q_OBJECT

private slots:
    void eachWindowTakesThePlaceOfTheOneBefore();
    void closeMessageEndsTheGame_data();
    void closeMessageEndsTheGame();

private:
    // Moves the window as a window manager would and waits until it stands there.
    XWindow move(const XWindow &window, Session::Window which, QPoint to);
};

XWindow TestWindows::move(const XWindow &window, Session::Window which, QPoint to)
{
    session->desktop.xdotool({QStringLiteral("windowmove"), window.id, QString::number(to.x()), QString::number(to.y())});
    XWindow moved;
    // Reads the window afresh on each poll. If the wait runs out, the last geometry seen is
    // returned, so callers compare the position themselves.
    waitfor([&] {
        moved = session->waitforwindow(which);
        return moved.geometry.topLeft() == to;
    });
    return moved;
}

void TestWindows::eachWindowTakesThePlaceOfTheOneBefore()
{
    const XWindow main = session->waitforwindow(Session::Window::main);
    QCOMPARE(main.geometry.size(), GameLook::windowsize);
    XWindow scene = session->startgame();
    QVERIFY(scene.isValid());
    QCOMPARE(scene.geometry, main.geometry);

    const QPoint sceneplace(120, 80);
    scene = move(scene, Session::Window::scene, sceneplace);
    QCOMPARE(scene.geometry.topLeft(), sceneplace);
    const XWindow mainagain = session->back(scene);
    QVERIFY(mainagain.isValid());
    QCOMPARE(mainagain.geometry, QRect(sceneplace, GameLook::windowsize));

    XWindow tutorial = session->opentutorial();
    QVERIFY(tutorial.isValid());
    QCOMPARE(tutorial.geometry, QRect(sceneplace, GameLook::windowsize));
    const QPoint tutorialplace(30, 110);
    tutorial = move(tutorial, Session::Window::tutorial, tutorialplace);
    QCOMPARE(tutorial.geometry.topLeft(), tutorialplace);
    QCOMPARE(session->back(tutorial).geometry, QRect(tutorialplace, GameLook::windowsize));

    // The scene itself last stood at (120, 80), so opening at (30, 110) shows that the place comes
    // from the window before it, not from its own past.
    scene = session->startgame();
    QVERIFY(scene.isValid());
    QCOMPARE(scene.geometry, QRect(tutorialplace, GameLook::windowsize));
}

void TestWindows::closeMessageEndsTheGame_data()
{
    QTest::addColumn<Session::Window>("which");
    QTest::newRow("start screen") << Session::Window::main;
    QTest::newRow("play scene") << Session::Window::scene;
    QTest::newRow("tutorial") << Session::Window::tutorial;
}

void TestWindows::closeMessageEndsTheGame()
{
    QFETCH(Session::Window, which);
    XWindow window = session->waitforwindow(Session::Window::main);
    if (which == Session::Window::scene)
        window = session->startgame();
    else if (which == Session::Window::tutorial)
        window = session->opentutorial();
    QVERIFY(window.isValid());

    QVERIFY(session->close(window));
    // Not 0, so the comparison below can't pass on a value nobody set.
    int exitcode = -1;
    QVERIFY2(session->game.waitforexit(&exitcode), "the game goes on, or crashed");
    QCOMPARE(exitcode, 0);
}

QTEST_GUILESS_MAIN(TestWindows)
#include "tst_e2e_windows.moc"
