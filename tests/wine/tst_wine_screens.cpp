// SPDX-License-Identifier: MIT
// The Windows game from its zip under Wine, on X screens of laptop and
// large sizes (under Wine the X screen is the Windows screen): every window
// lies on the screen, its lowest buttons and the board's last row answer
// where they are drawn, and the play scene and the rules window are windows
// of their own, with no owner, as Windows gives a taskbar button to.

#include "desktop.h"
#include "gamewindows.h"
#include "grid.h"
#include "installation.h"
#include "scaledwindow.h"
#include "screen.h"
#include "testlayout.h"
#include "unpackedzip.h"
#include "winegame.h"
#include "wineprefix.h"
#include "zipgametest.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace ScaledWindow;

namespace {

// A visible window with this bit gets a taskbar button even when it has an owner, so the tests
// accept either no owner or this bit.
constexpr unsigned long appwindow = 0x40000;   // WS_EX_APPWINDOW

// One visible top-level window as the Windows side lists it.
struct Win32Window
{
    // Kept as the text the listing printed; "0" stands for no owner.
    QString owner;
    // The extended style bits, printed in hexadecimal by the listing.
    unsigned long exstyle;
    QString title;
};

}

// Both tests start their own X screen, Wine prefix and game, then go round the same loop: press a
// control at its layout position, and take screenshots until the picture shows the result. Waiting
// on a condition instead of a fixed time lets slow starts pass.
class TestWineScreens : public ZipGameTest
{
    Q_OBJECT

private slots:
    void everyWindowFitsAndAnswersWhereItIsDrawn_data();
    void everyWindowFitsAndAnswersWhereItIsDrawn();
    void windowsAreShownAtTheMonitorsScale();

private:
    // The start screen and the play scene share one title, so a caller waiting for the second
    // gives the id of the first as notid.
    XWindow waitforwindow(const QString &title, const QString &notid = QString());
    bool waitforwindowid(const QString &id);    // until it is the one visible window of the game
    // Under Wine without a window manager the first click on a window that is
    // not active only activates it: every press clicks the plain background first.
    void press(const XWindow &window, QPoint client);
    QImage look(const XWindow &window, const QString &label);
    Grid board(const XWindow &scene);
    QVector<Win32Window> win32windows(const QString &title);
};

XWindow TestWineScreens::waitforwindow(const QString &title, const QString &notid)
{
    return waitforgamewindow(*desktop, title, notid, windowmsecs);
}

bool TestWineScreens::waitforwindowid(const QString &id)
{
    // The count is tested before first(), which must not be called on an empty list. It also makes
    // the wait last until the window being left has gone, so the next press cannot land while both
    // are up.
    return waitfor([&] {
        const QVector<XWindow> windows = gamewindows(*desktop);
        return windows.size() == 1 && windows.first().id == id;
    }, windowmsecs);
}

void TestWineScreens::press(const XWindow &window, QPoint client)
{
    // Both points are in the layout's unscaled coordinates, and on() turns them into screen
    // positions for this window; callers never scale a point themselves.
    desktop->click(on(window, TestLayout::plainbackground.center()));
    desktop->click(on(window, client));
}

QImage TestWineScreens::look(const XWindow &window, const QString &label)
{
    // Each call takes a new screenshot, which is why callers put it inside the waiting lambdas.
    // The picture has the size the window is drawn at, scaled or not.
    return Screen::clientarea(desktop->screenshot(label), window);
}

Grid TestWineScreens::board(const XWindow &scene)
{
    // The squares are looked for at their unscaled places, so a picture of a scaled window is
    // brought back to the game's size first.
    return steadyboard([&] { return atgamesize(look(scene, QStringLiteral("board"))); }, windowmsecs);
}

QVector<Win32Window> TestWineScreens::win32windows(const QString &title)
{
    QString listed;
    QVector<Win32Window> windows;
    // A failed run gives an empty list, which the callers' check for exactly one window turns into
    // a test failure.
    if (!prefix->run({windowspath(QStringLiteral(WINE_WINDOWLIST))}, &listed))
        return windows;
    for (const QString &line : listed.split(QLatin1Char('\n'))) {
        // Trimming removes the carriage return of a Windows line end. It also removes a trailing
        // tab, so a window with an empty title yields three fields and is dropped below.
        const QStringList fields = line.trimmed().split(QLatin1Char('\t'));
        // The size test guards the indexing. A style that is not a hexadecimal number is read as
        // 0, which counts as having no WS_EX_APPWINDOW.
        if (fields.size() == 4 && fields[3] == title)
            windows.append({fields[1], fields[2].toULong(nullptr, 16), fields[3]});
    }
    return windows;
}

void TestWineScreens::everyWindowFitsAndAnswersWhereItIsDrawn_data()
{
    // The name and type must match the QFETCH in the test, which runs once for each row. The first
    // two screens are too low for the window at full size; the third is not.
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("1920x1200") << QSize(1920, 1200);
}

void TestWineScreens::everyWindowFitsAndAnswersWhereItIsDrawn()
{
    QFETCH(QSize, screen);
    const QRect area(QPoint(0, 0), screen);
    desktop = std::make_unique<Desktop>(screen);
    QVERIFY2(desktop->isRunning(), "no X server");
    // The order is fixed: the prefix is built on the desktop, and the game on the prefix.
    prefix = std::make_unique<WinePrefix>(*desktop);
    QVERIFY2(prefix->create(), "Wine cannot set up a fresh prefix");
    game = std::make_unique<WineGame>(*prefix);
    QVERIFY(game->start(program, windowspath(play.path())));

    const XWindow main = waitforwindow(Layout::gametitle);
    QVERIFY2(main.isValid(), "the game shows no window");
    QVERIFY2(area.contains(main.geometry), qPrintable(QStringLiteral("the start screen lies at %1, %2, %3 x %4")
                                                          .arg(main.geometry.x()).arg(main.geometry.y())
                                                          .arg(main.geometry.width()).arg(main.geometry.height())));
    const qreal scale = scaleof(main);
    // One pixel of difference is allowed because a scaled height is rounded to whole pixels.
    QVERIFY(qAbs(main.geometry.height() - GameLook::windowsize.height() * scale) <= 1);
    // Heights 768 and 720 must give a scale below 1, and 1200 must not.
    QCOMPARE(scale < 1, screen.height() < 1000);
    if (scale < 1)
        QVERIFY2(centredin(main.geometry, area), qPrintable(QStringLiteral("the window scaled to fit lies at %1, %2, not in the middle of the work area")
                                                                .arg(main.geometry.x()).arg(main.geometry.y())));

    const QImage first(QStringLiteral(E2E_SOURCE_DIR "/resources/pictures/2.jpg"));
    const QImage second(QStringLiteral(E2E_SOURCE_DIR "/resources/pictures/4.JPG"));
    // The first picture has to be up before the press, or the change checked next could not be put
    // down to the button. The two pictures then swap places in the call.
    QVERIFY(waitfor([&] { return showsbackground(look(main, QStringLiteral("background")), first, second); }, windowmsecs));
    press(main, Layout::backgroundbutton.center());
    QVERIFY2(waitfor([&] { return showsbackground(look(main, QStringLiteral("background")), second, first); }, windowmsecs),
             "切换背景 did not bring the next background");
    // The canonical path has its symbolic links resolved, to be compared with the files the
    // running game holds open.
    const QString secondtrack = QFileInfo(zip.folder() + QStringLiteral("/music/02.mp3")).canonicalFilePath();
    press(main, Layout::musicbutton.center());
    QVERIFY2(waitfor([&] { return game->openfiles().contains(secondtrack); }, windowmsecs), "切换音乐 did not open the second track");

    press(main, Layout::startbutton.center());
    const XWindow scene = waitforwindow(Layout::gametitle, main.id);
    QVERIFY2(scene.isValid(), "no play scene");
    QVERIFY(area.contains(scene.geometry));
    QVector<Win32Window> listed = win32windows(Layout::gametitle);
    QCOMPARE(listed.size(), 1);
    QVERIFY2(listed.first().owner == QLatin1String("0") || (listed.first().exstyle & appwindow),
             qPrintable(QStringLiteral("the play scene is owned by %1 and has no WS_EX_APPWINDOW").arg(listed.first().owner)));

    const Grid start = board(scene);
    QCOMPARE(start.size(), 5);
    const int last = start.size() - 1;
    Grid expected = start;
    // With five squares a side, last is 4, so the presses go to (0, 4) and (4, 4), the two ends of
    // the bottom row. The expected board carries over from one press to the next, so the second
    // comparison covers both clicks.
    for (int i : {0, last}) {
        press(scene, Layout::cell(i, last).center());
        expected = expected ^ Grid::click(start.size(), i, last);
        QVERIFY2(waitfor([&] { return Screen::readboard(atgamesize(look(scene, QStringLiteral("clicked")))) == expected; }, windowmsecs),
                 qPrintable(QStringLiteral("a click on square (%1, %2) was not taken there").arg(i).arg(last)));
    }
    press(scene, Layout::restorebutton.center());
    QVERIFY2(waitfor([&] { return Screen::readboard(atgamesize(look(scene, QStringLiteral("restored")))) == start; }, windowmsecs),
             "恢复 did not bring the starting board back");

    press(scene, Layout::backbutton.center());
    // The start screen must return with its old id, since main is used again for the next press.
    QVERIFY2(waitforwindowid(main.id), "the back button does not bring the start screen back");
    press(main, Layout::tutorialbutton.center());
    const XWindow tutorial = waitforwindow(Layout::tutorialtitle);
    QVERIFY2(tutorial.isValid(), "no rules window");
    QVERIFY(area.contains(tutorial.geometry));
    listed = win32windows(Layout::tutorialtitle);
    QCOMPARE(listed.size(), 1);
    QVERIFY2(listed.first().owner == QLatin1String("0") || (listed.first().exstyle & appwindow),
             qPrintable(QStringLiteral("the rules window is owned by %1 and has no WS_EX_APPWINDOW").arg(listed.first().owner)));
    press(tutorial, Layout::tutorialback.center());
    QVERIFY2(waitforwindowid(main.id), "the back button does not bring the start screen back");
}

// A monitor at 150 %, as Wine's LogPixels gives it to Windows programs: the
// installed game's windows are drawn at its scale and answer where they are drawn.
void TestWineScreens::windowsAreShownAtTheMonitorsScale()
{
    // One and a half times 1100 x 900, matching the 144 set below against the usual 96 dots per
    // inch: 144 / 96 = 1.5. The screen is large enough to hold it unshrunk.
    const QSize window(1650, 1350);
    desktop = std::make_unique<Desktop>(QSize(2560, 1600));
    QVERIFY2(desktop->isRunning(), "no X server");
    prefix = std::make_unique<WinePrefix>(*desktop);
    QVERIFY2(prefix->create(), "Wine cannot set up a fresh prefix");
    // Set before the game starts, so that it starts at this scale. The /f overwrites an existing
    // value without asking, as nobody is there to answer a prompt.
    QVERIFY(prefix->run({QStringLiteral("reg"), QStringLiteral("add"), QStringLiteral("HKCU\\Control Panel\\Desktop"), QStringLiteral("/v"),
                         QStringLiteral("LogPixels"), QStringLiteral("/t"), QStringLiteral("REG_DWORD"), QStringLiteral("/d"),
                         QStringLiteral("144"), QStringLiteral("/f")}));
    Installation installation;
    QVERIFY(installation.read(*prefix));
    // The wait runs only if the installer succeeded, and the game is started from the installed
    // folder only after both.
    QVERIFY2(prefix->run({QStringLiteral(WINE_INSTALLER), QStringLiteral("/S")}) && prefix->waitidle(), "the silent installer failed");
    game = std::make_unique<WineGame>(*prefix);
    QVERIFY(game->start(installation.programfolder() + QStringLiteral("\\tessarine.exe"), installation.gamefolder() + QStringLiteral("\\play")));

    const XWindow main = waitforwindow(Layout::gametitle);
    QVERIFY2(main.isValid(), "the game shows no window");
    QCOMPARE(main.geometry.size(), window);
    // The installation gives a Windows path, which has to become a Unix path before it can match
    // the list of open files.
    const QString secondtrack = QFileInfo(prefix->unixpath(installation.programfolder() + QStringLiteral("\\music\\02.mp3"))).canonicalFilePath();
    press(main, Layout::musicbutton.center());
    QVERIFY2(waitfor([&] { return game->openfiles().contains(secondtrack); }, windowmsecs), "切换音乐 did not open the second track");

    press(main, Layout::startbutton.center());
    const XWindow scene = waitforwindow(Layout::gametitle, main.id);
    QVERIFY2(scene.isValid(), "开始游戏 brought no play scene");
    QCOMPARE(scene.geometry.size(), window);
    const Grid start = board(scene);
    QCOMPARE(start.size(), 5);
    // The middle square has all four neighbours, so its click turns a full cross of five squares.
    press(scene, Layout::cell(2, 2).center());
    const Grid expected = start ^ Grid::click(start.size(), 2, 2);
    QVERIFY2(waitfor([&] { return Screen::readboard(atgamesize(look(scene, QStringLiteral("clicked")))) == expected; }, windowmsecs),
             "a click on the middle square did not turn its cross");

    press(scene, Layout::backbutton.center());
    QVERIFY2(waitforwindowid(main.id), "返回 does not bring the start screen back");
    press(main, Layout::tutorialbutton.center());
    const XWindow tutorial = waitforwindow(Layout::tutorialtitle);
    QVERIFY2(tutorial.isValid(), "no rules window");
    QCOMPARE(tutorial.geometry.size(), window);
}

// The test process needs no GUI application object: it only handles images, and the windows belong
// to the game.
QTEST_GUILESS_MAIN(TestWineScreens)
#include "tst_wine_screens.moc"
