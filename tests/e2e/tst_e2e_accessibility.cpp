// SPDX-License-Identifier: MIT
// The real game as a screen reader's user meets it: on an X server of its
// own, with a session bus and an accessibility bus of its own and
// accessibility turned on, one whole game is won through AT-SPI alone by a
// client of the test's own (atspiplayer.py, on Debian's pyatspi).
#include "accessibilitybus.h"
#include "grid.h"
#include "screenreaderclient.h"
#include "screen.h"
#include "session.h"

#include <QtTest>

class TestE2eAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void wholeGameWonThroughTheAccessibilityBusAlone();
};

void TestE2eAccessibility::wholeGameWonThroughTheAccessibilityBusAlone()
{
    Session session;
    QVERIFY(session.desktop.isRunning());
    const QProcessEnvironment screen = session.desktop.environment();
    AccessibilityBus buses(screen.value(QStringLiteral("DISPLAY")));
    QVERIFY2(buses.isRunning(), qPrintable(buses.log()));
    const QProcessEnvironment variables = buses.clientvariables();
    for (const QString &name : variables.keys())
        session.game.setenvironment(name, variables.value(name));
    QVERIFY(session.start());

    QProcessEnvironment environment = screen;
    environment.insert(variables);
    const ClientRun run = runscreenreaderclient(environment);
    const QString &output = run.output;
    QVERIFY2(run.ended, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("loudspeaker: 音乐 开")), qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("\nwon")), qPrintable(output));

    // What the screen shows agrees: a white board, and no victory box left.
    const XWindow scene = session.waitforwindow(Session::Window::scene);
    QVERIFY(scene.isValid());
    QCOMPARE(session.board(scene).count(), 0);
    QVERIFY(!session.victoryshown());
    session.finish();
}

QTEST_GUILESS_MAIN(TestE2eAccessibility)
#include "tst_e2e_accessibility.moc"
