// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "jiaocheng.h"
#include "mainwindow.h"
#include "mode.h"
#include "musicdriver.h"
#include "mypushbutton.h"
#include "playscene.h"
#include "startscreen.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <malloc.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
// From AddressSanitizer's runtime, whose allocator stands in for malloc.
extern "C" size_t __sanitizer_get_current_allocated_bytes();

// Freed memory waits in AddressSanitizer's quarantine before it is reused, by
// default up to 256 MiB, so the resident set would grow all through the run.
// A small quarantine fills up during the warm-up and still catches a cell that
// is used right after it is deleted.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=1";
}
#endif

// Starting a game and going back to the start screen, a thousand times over,
// leaves no widget, no object and no memory behind.
namespace {

constexpr int warmupcycles = 100;
constexpr int measuredcycles = 900;

// A cell left behind by every game, leaked on purpose to measure it, moves
// the heap and the resident set by several times these bounds over the
// measured games, and games without a leak by a fraction of them (the figures
// are in docs/testing.md).
constexpr long heapbound = 1 << 20;
constexpr long residentbound = 4 << 20;

long residentbytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * sysconf(_SC_PAGESIZE);
}

// The bytes handed out by the allocator and not yet freed.
long heapbytes()
{
#ifdef __SANITIZE_ADDRESS__
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
#endif
}

struct Census
{
    int widgets;
    int toplevels;
    int windowobjects;
    int sceneobjects;
    int rulesobjects;

    bool operator==(const Census &other) const
    {
        return widgets == other.widgets && toplevels == other.toplevels && windowobjects == other.windowobjects
            && sceneobjects == other.sceneobjects && rulesobjects == other.rulesobjects;
    }
};

QString describe(const Census &census)
{
    return QStringLiteral("%1 widgets, %2 top-level, objects: %3 in the start screen, %4 in the game, %5 in the rules")
        .arg(census.widgets).arg(census.toplevels).arg(census.windowobjects).arg(census.sceneobjects).arg(census.rulesobjects);
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}

class TestCycles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void gamesLeaveNothingBehind();

private:
    void playgame(int cycle);
    Census census() const;

    StartScreen *screen = nullptr;
    MainWindow *window = nullptr;
    PlayScene *scene = nullptr;
    JiaoCheng *rules = nullptr;
};

void TestCycles::initTestCase()
{
    ExpectedMessages::failonothers();
    screen = new StartScreen;
    QVERIFY(screen->folder.isValid());
    window = &screen->window;
    scene = screen->scene;
    rules = screen->tutorial;
    QVERIFY(scene && rules);
    // The decoder's buffers come and go while the music plays. The first
    // track is loaded before any game counts: with no GStreamer registry yet,
    // the plug-in scan and the registry alone take some megabytes.
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
    const MusicDriver music(*window);
    QTRY_VERIFY_WITH_TIMEOUT(music.loaded(), 60000);
}

void TestCycles::cleanupTestCase()
{
    delete screen;
}

// Every ninth game is won, so that the victory box and the best-time file are
// part of the cycle; the others take three clicks.
void TestCycles::playgame(int cycle)
{
    window->findChild<QAction *>(QLatin1String(Mode::all[cycle % Mode::count].action))->trigger();
    QTest::mouseClick(findbutton(window, QStringLiteral("开始游戏")), Qt::LeftButton);
    QVERIFY2(scene->isVisible(), qPrintable(QStringLiteral("game %1 did not start").arg(cycle)));
    const SceneDriver &game = screen->game;
    const int n = game.board().n;
    if (cycle % 9 == 4) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (game.board().solution[i][j] && !game.winbox()->isVisible())
                    QTest::mouseClick(game.cell(i, j), Qt::LeftButton);
    } else {
        for (int click = 0; click < 3 && !game.winbox()->isVisible(); ++click)
            QTest::mouseClick(game.cell((cycle + click) % n, (cycle * 3 + click) % n), Qt::LeftButton);
    }
    if (game.winbox()->isVisible())
        QTest::keyClick(game.winbox(), Qt::Key_Escape);
    QTest::mouseClick(findbutton(scene, QStringLiteral("返回")), Qt::LeftButton);
    QVERIFY2(window->isVisible(), qPrintable(QStringLiteral("game %1 did not go back").arg(cycle)));
    settle();
    screen->log.clear();
}

Census TestCycles::census() const
{
    return {static_cast<int>(QApplication::allWidgets().size()), static_cast<int>(QApplication::topLevelWidgets().size()),
            static_cast<int>(window->findChildren<QObject *>().size()), static_cast<int>(scene->findChildren<QObject *>().size()),
            static_cast<int>(rules->findChildren<QObject *>().size())};
}

void TestCycles::gamesLeaveNothingBehind()
{
    for (int cycle = 0; cycle < warmupcycles; ++cycle)
        playgame(cycle);
    const Census before = census();
    const long heapbefore = heapbytes();
    const long residentbefore = residentbytes();
    QVERIFY(residentbefore > 0);
    for (int cycle = warmupcycles; cycle < warmupcycles + measuredcycles; ++cycle)
        playgame(cycle);
    const Census after = census();
    const long heapgrowth = heapbytes() - heapbefore;
    const long residentgrowth = residentbytes() - residentbefore;
    qInfo("over %d games: heap %+ld bytes, resident set %+ld bytes", measuredcycles, heapgrowth, residentgrowth);
    QVERIFY2(after == before, qPrintable(QStringLiteral("before: %1; after: %2").arg(describe(before), describe(after))));
    QVERIFY2(heapgrowth < heapbound, qPrintable(QStringLiteral("the heap grew by %1 bytes").arg(heapgrowth)));
    QVERIFY2(residentgrowth < residentbound, qPrintable(QStringLiteral("the resident set grew by %1 bytes").arg(residentgrowth)));
}

QTEST_MAIN(TestCycles)
#include "tst_cycles.moc"
