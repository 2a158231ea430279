// SPDX-License-Identifier: MIT
#include "deathreport.h"
#include "expectedmessages.h"
#include "gamefolder.h"
#include "logcapture.h"
#include "mainwindow.h"
#include "musicdriver.h"
#include "player.h"

#include <QtTest>

// A long seeded run of random inputs through the real windows, checking after
// every input that the windows show the board worked out from the inputs.
// TESSARINE_SOAK_STEPS and TESSARINE_SOAK_SEED lengthen a run or repeat one;
// the game draws its puzzles from the time of day, so a repeated seed gives
// the same inputs but not the same boards. A run of more than five minutes
// needs QTEST_FUNCTION_TIMEOUT (milliseconds) raised to match.
namespace {

constexpr unsigned defaultsteps = 20000;
constexpr unsigned defaultseed = 20240611;
constexpr int recentkept = 8;

bool readsetting(const char *name, unsigned fallback, unsigned *value)
{
    if (!qEnvironmentVariableIsSet(name)) {
        *value = fallback;
        return true;
    }
    bool ok = false;
    *value = qgetenv(name).toUInt(&ok);
    return ok;
}

// What an event loop would do between two inputs: repaint, run the clock,
// delete what was left for deletion.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void randomInputsKeepTheWindowsEqualToTheBoard();
};

void TestSoak::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestSoak::randomInputsKeepTheWindowsEqualToTheBoard()
{
    unsigned steps = 0;
    unsigned seed = 0;
    QVERIFY2(readsetting("TESSARINE_SOAK_STEPS", defaultsteps, &steps) && steps > 0,
             "TESSARINE_SOAK_STEPS must be a positive whole number");
    QVERIFY2(readsetting("TESSARINE_SOAK_SEED", defaultseed, &seed), "TESSARINE_SOAK_SEED must be a whole number");
    qInfo("%u steps of seed %u", steps, seed);

    GameFolder folder;
    QVERIFY(folder.isValid());
    LogCapture log;
    MainWindow window;
    const MusicThreadSettles settles(window);
    window.show();
    Player player(window, seed);
    DeathReport report(seed);
    QStringList recent;
    QString problem = player.inconsistency();
    unsigned step = 0;
    while (problem.isEmpty() && step < steps) {
        report.at(++step);
        recent << player.step();
        if (recent.size() > recentkept)
            recent.removeFirst();
        settle();
        log.clear();
        problem = player.inconsistency();
    }
    qInfo("%s", qPrintable(player.tally()));
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("seed %1, step %2: %3; the last inputs: %4")
                                               .arg(seed).arg(step).arg(problem, recent.join(QStringLiteral(", ")))));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
