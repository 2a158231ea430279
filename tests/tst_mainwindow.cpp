// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "jiaocheng.h"
#include "mode.h"
#include "mypushbutton.h"
#include "playscene.h"
#include "startscreen.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {

// The scene and the rules window exist from the start but are hidden, so they are left out.
// Comparing the result with a list of one window checks both that this window is shown and that no
// other is.
QList<QWidget *> visiblewindows()
{
    QList<QWidget *> visible;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            visible << widget;
    return visible;
}

// Gives a null pointer when no action has this name. Callers trigger the result at once, so the
// name must be one from the form or from Mode::all.
QAction *action(MainWindow &window, const QString &name)
{
    return window.findChild<QAction *>(name);
}

}

// The tests share four pointers set anew by init(). Only screen is owned; log, window and scene
// point into it and end with it in cleanup(). Most tests click a button by its text and then
// compare visiblewindows() and the geometry of the windows that changed places.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsFixedWithTitleAndIcon();
    void buttonsStandWhereTheyBelong_data();
    void buttonsStandWhereTheyBelong();
    void formCarriesMenusAndSoundButton();
    void modeActionChoosesTheNextGame_data();
    void modeActionChoosesTheNextGame();
    void onlyTheLastChosenModeCounts();
    void startWithoutAChoiceGivesTheSmallestMode();
    void sceneAndMainWindowTakeEachOthersPlace();
    void eachBackReturnsOnceAfterManyGames();
    void tutorialOpensAndReturnsInPlace();
    void closingTheVisibleWindowEndsTheGame_data();
    void closingTheVisibleWindowEndsTheGame();

private:
    StartScreen *screen = nullptr;
    LogCapture *log = nullptr;
    MainWindow *window = nullptr;
    PlayScene *scene = nullptr;
};

void TestMainWindow::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestMainWindow::init()
{
    // A new start screen for each test and data row, so a mode chosen or a window moved in one is
    // unknown to the next.
    screen = new StartScreen;
    QVERIFY(screen->folder.isValid());
    log = &screen->log;
    window = &screen->window;
    scene = screen->scene;
    QVERIFY(scene);
}

void TestMainWindow::cleanup()
{
    delete screen;
}

void TestMainWindow::windowIsFixedWithTitleAndIcon()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Tessarine"));
    QCOMPARE(window->size(), QSize(1100, 900));
    // The window can't be resized because its smallest and largest sizes are the same.
    QCOMPARE(window->minimumSize(), QSize(1100, 900));
    QCOMPARE(window->maximumSize(), QSize(1100, 900));
    // Set once the start screen is first painted.
    QVERIFY(QTest::qWaitFor([this] { return !window->windowIcon().isNull(); }));
    // The scene and the rules window are already there, one of each, but neither may be seen yet.
    QCOMPARE(visiblewindows(), QList<QWidget *>{window});
    QCOMPARE(window->findChildren<PlayScene *>().size(), 1);
    QCOMPARE(window->findChildren<JiaoCheng *>().size(), 1);
    QVERIFY(!scene->isVisible());
}

void TestMainWindow::buttonsStandWhereTheyBelong_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("weight");
    QTest::newRow("switch music") << "切换音乐" << QRect(45, 810, 150, 80) << int(QFont::Normal);
    QTest::newRow("start") << "开始游戏" << QRect(500, 450, 150, 80) << 75;
    QTest::newRow("tutorial") << "游戏说明" << QRect(500, 629, 150, 80) << 75;
    QTest::newRow("switch background") << "切换背景" << QRect(45, 720, 150, 80) << int(QFont::Normal);
}

void TestMainWindow::buttonsStandWhereTheyBelong()
{
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(int, weight);
    QPushButton *found = findbutton(window, text);
    QVERIFY(found);
    // Geometry counts from the parent's corner, so the rectangles hold only while the buttons lie
    // directly on the main window.
    QCOMPARE(found->parentWidget(), window);
    QCOMPARE(found->geometry(), geometry);
    QVERIFY(found->isFlat());
    // family() gives the name that was asked for and not the face the system found for it, so this
    // holds where the font isn't installed.
    QCOMPARE(found->font().family(), QStringLiteral("幼圆"));
    QCOMPARE(found->font().pointSize(), 12);
    QCOMPARE(found->font().weight(), weight);
}

void TestMainWindow::formCarriesMenusAndSoundButton()
{
    auto *sound = window->findChild<QPushButton *>("pushButton");
    QVERIFY(sound);
    // Unlike the four text buttons, this one lies on the central widget, and its 20, 20 counts
    // from there.
    QCOMPARE(sound->parentWidget(), window->centralWidget());
    QCOMPARE(sound->geometry(), QRect(20, 20, 61, 61));
    QVERIFY(sound->text().isEmpty());
    QCOMPARE(sound->styleSheet(), QStringLiteral("border-image: url(:/new/prefix1/C:/Users/yxo/Desktop/声音开1.png);"));

    const QList<QAction *> top = window->menuBar()->actions();
    QCOMPARE(top.size(), 1);
    QCOMPARE(top[0]->text(), QStringLiteral("游戏"));
    const QList<QAction *> sizes = top[0]->menu()->actions();
    QStringList sizenames;
    // Joins the submenu's object name and the visible text, so that a swapped pair shows up as
    // well as a wrong word.
    for (QAction *size : sizes)
        sizenames << size->menu()->objectName() + "=" + size->text();
    QCOMPARE(sizenames, (QStringList{"menu_2=小", "menu_3=中", "menu_4=大"}));
    QStringList tiers;
    for (QAction *size : sizes)
        for (QAction *tier : size->menu()->actions()) {
            // One string for each entry, made of size, tier and action name. The strings built
            // from Mode::all below have the same form.
            tiers << size->text() + "/" + tier->text() + "=" + tier->objectName();
            QVERIFY(!tier->isCheckable());
            QVERIFY(tier->icon().isNull());
            QVERIFY(tier->shortcut().isEmpty());
        }
    QStringList modes;
    for (const Mode &mode : Mode::all)
        modes << QString::fromUtf8(mode.size) + "/" + QString::fromUtf8(mode.tier) + "=" + QString::fromLatin1(mode.action);
    // Compares the order too: Mode::all must list its modes as the menus show them, size by size.
    QCOMPARE(tiers, modes);
}

void TestMainWindow::modeActionChoosesTheNextGame_data()
{
    QTest::addColumn<QString>("actionname");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    for (const Mode &mode : Mode::all)
        QTest::addRow("%s/%s", mode.size, mode.tier) << QString::fromLatin1(mode.action) << mode.n << mode.k;
}

void TestMainWindow::modeActionChoosesTheNextGame()
{
    QFETCH(QString, actionname);
    QFETCH(int, n);
    QFETCH(int, k);
    // Drops what start-up may have logged, so that the comparison below sees the action's output
    // alone.
    log->clear();
    action(*window, actionname)->trigger();
    QCOMPARE(log->lines(), QStringList{"k"});
    QVERIFY(window->isVisible());
    QVERIFY(!scene->isVisible());
    // Choosing a mode only stores it: no window changes and no square is made before the game is
    // started.
    QVERIFY(scene->findChildren<MyPushButton *>().isEmpty());

    QTest::mouseClick(findbutton(window, "开始游戏"), Qt::LeftButton);
    QCOMPARE(visiblewindows(), QList<QWidget *>{scene});
    QCOMPARE(scene->findChildren<MyPushButton *>().size(), n * n);
    int marked = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            marked += screen->game.board().scramble[i][j];
    // Adds up the scramble's entries, which must come to the mode's k. In the smallest mode that
    // is 25 squares and a sum of 5.
    QCOMPARE(marked, k);

    QTest::mouseClick(findbutton(scene, "返回"), Qt::LeftButton);
    QTest::mouseClick(findbutton(window, "开始游戏"), Qt::LeftButton);
    // Squares left over from the first game would still be children of the scene, and 25 would
    // become 50.
    QCOMPARE(scene->findChildren<MyPushButton *>().size(), n * n);
}

void TestMainWindow::onlyTheLastChosenModeCounts()
{
    // Two choices in a row from different places in the table: the game must follow entry 4 and
    // keep nothing of entry 8.
    const Mode &last = Mode::all[4];
    action(*window, Mode::all[8].action)->trigger();
    action(*window, last.action)->trigger();
    QTest::mouseClick(findbutton(window, "开始游戏"), Qt::LeftButton);
    QCOMPARE(screen->game.board().n, last.n);
    QCOMPARE(screen->game.board().k, last.k);
    QCOMPARE(scene->findChildren<MyPushButton *>().size(), last.n * last.n);
}

void TestMainWindow::startWithoutAChoiceGivesTheSmallestMode()
{
    QTest::mouseClick(findbutton(window, "开始游戏"), Qt::LeftButton);
    // With no action triggered the board is 5 by 5 with a k of 5, and its timer already runs.
    QCOMPARE(scene->findChildren<MyPushButton *>().size(), 25);
    QCOMPARE(screen->game.board().k, 5);
    QVERIFY(screen->game.timer()->isActive());
    QVERIFY(!scene->hintused);
}

void TestMainWindow::sceneAndMainWindowTakeEachOthersPlace()
{
    // Moves the window off its first place, so that the scene can match it only by taking the
    // geometry over.
    window->move(40, 30);
    const QRect before = window->geometry();
    QTest::mouseClick(findbutton(window, "开始游戏"), Qt::LeftButton);
    QCOMPARE(scene->geometry(), before);
    QCOMPARE(visiblewindows(), QList<QWidget *>{scene});
    // Now the scene moves, so the main window must come back at the new place and not where it was
    // when the game began.
    scene->move(130, 70);
    const QRect moved = scene->geometry();
    QTest::mouseClick(findbutton(scene, "返回"), Qt::LeftButton);
    QCOMPARE(window->geometry(), moved);
    QCOMPARE(visiblewindows(), QList<QWidget *>{window});
}

// A probe connected after the window's own return handler hides the main
// window again: if a second return handler were connected, it would show it.
void TestMainWindow::eachBackReturnsOnceAfterManyGames()
{
    QPushButton *start = findbutton(window, "开始游戏");
    QTest::mouseClick(start, Qt::LeftButton);
    // One full round before the probe is connected, so that a handler connected by starting a game
    // already stands ahead of it. Slots run in the order of their connection.
    QTest::mouseClick(findbutton(scene, "返回"), Qt::LeftButton);
    int backs = 0;
    connect(scene, &PlayScene::back, window, [&] {
        ++backs;
        window->hide();
    });
    for (int game = 0; game < 3; ++game) {
        // The probe left the window hidden at the end of the round before.
        window->show();
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::mouseClick(findbutton(scene, "返回"), Qt::LeftButton);
        // The count shows that each click on 返回 sent one signal, which tells a repeated signal
        // from a repeated handler.
        QCOMPARE(backs, game + 1);
        QVERIFY2(!window->isVisible(), "the return handler ran more than once for one back");
    }
}

void TestMainWindow::tutorialOpensAndReturnsInPlace()
{
    auto *tutorial = window->findChild<JiaoCheng *>();
    window->move(60, 20);
    QTest::mouseClick(findbutton(window, "游戏说明"), Qt::LeftButton);
    QCOMPARE(visiblewindows(), QList<QWidget *>{tutorial});
    // A hidden window keeps its geometry, so it can still be compared after the rules have taken
    // its place.
    QCOMPARE(tutorial->geometry(), window->geometry());
    tutorial->move(200, 100);
    QSignalSpy back(tutorial, &JiaoCheng::back);
    QTest::mouseClick(findbutton(tutorial, "返回"), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    QCOMPARE(visiblewindows(), QList<QWidget *>{window});
    QCOMPARE(window->geometry(), tutorial->geometry());
}

void TestMainWindow::closingTheVisibleWindowEndsTheGame_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("main window") << "";
    QTest::newRow("play scene") << "开始游戏";
    QTest::newRow("tutorial") << "游戏说明";
}

void TestMainWindow::closingTheVisibleWindowEndsTheGame()
{
    QFETCH(QString, opener);
    if (!opener.isEmpty())
        QTest::mouseClick(findbutton(window, opener), Qt::LeftButton);
    // The test rests on this setting: exec() ends by itself only if closing the last window quits
    // the program.
    QVERIFY(QApplication::quitOnLastWindowClosed());
    QCOMPARE(visiblewindows().size(), 1);
    QWidget *visible = visiblewindows().first();
    // Closes the window from inside the event loop, as soon as exec() runs. A quit asked for
    // before the loop starts would not end it.
    QTimer::singleShot(0, visible, [visible] { visible->close(); });
    // If closing doesn't end the loop, this does after five seconds, and the 99 fails the
    // comparison with 0 where the test would otherwise hang.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(visiblewindows().isEmpty());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
