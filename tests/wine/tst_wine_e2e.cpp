// SPDX-License-Identifier: MIT
// The Windows packages as a player meets them, under Wine on a private X
// server, in a fresh Wine prefix: the installer installs silently, the game
// starts as its Start-menu shortcut starts it, a 6 x 6 game is won from what
// the screen shows and its best time lands in the player's game folder, the
// tutorial shows its pictures, the installed first track is the open one and
// is heard on a sound server of the test's own, the game loads every DLL it
// ships and no other, and the uninstaller, which carries the game's version
// information, removes the program and keeps the best times. Started in its
// own program folder the game keeps the same best times; started in a folder
// of the player's own, those above that folder. The steps run in order on one installation.

#include "desktop.h"
#include "gamewindows.h"
#include "grid.h"
#include "installation.h"
#include "screen.h"
#include "shelllink.h"
#include "soundserver.h"
#include "testfiles.h"
#include "testlayout.h"
#include "tutorialpictures.h"
#include "unpackedzip.h"
#include "winegame.h"
#include "wineprefix.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Both the size menu and its tier submenus are taken to have this many items; choosemode() works
// out the click positions from it.
constexpr int menuitems = 3;

// Sorted by name, so that the result can be compared with a literal list. Hidden entries are
// included to reveal unexpected leftovers. A folder that does not exist gives an empty list, just
// as an empty folder does.
QStringList namesin(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}

class TestWine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void installsTheProgramFolderOfTheZip();
    void installsForThePlayerAlone();
    void registersItsUninstaller_data();
    void registersItsUninstaller();
    void registersTheSizeOfTheProgramFolder();
    void shortcutStartsTheGameInThePlayersFolder();
    void sixBySixGameIsWonAndItsTimeKept();
    void tutorialShowsItsPicturesWithoutTheDesktopFolder();
    void installedFirstTrackIsTheOpenTrack();
    void musicIsHeardOnTheSoundServer();
    void gameLoadsEveryShippedDllAndNoOther();
    void closingTheWindowEndsTheGame();
    void startedInItsOwnFolderKeepsThePlayersBestTimes();
    void startedElsewhereKeepsTheBestTimesAboveThatFolder();
    void uninstallerCarriesTheVersionInformation();
    void uninstallerIsDpiAware();
    void uninstallerKeepsTheBestTimes();

private:
    // Windows of the game; under Wine without a window manager the first click
    // on a window that is not active only activates it, so every press clicks
    // the plain background first.
    XWindow waitforwindow(const QString &title, const QString &notid = QString());
    bool waitforwindowid(const QString &id);
    QVector<XWindow> popups();
    bool waitforpopups(int count);
    void activate(const XWindow &window);
    void press(const XWindow &window, QPoint client);
    void press(const XWindow &window, const QRect &button) { press(window, button.center()); }
    bool choosemode(int sizeindex, int tierindex);
    XWindow startsixbysix();
    XWindow startinstalled(const QString &workingfolder);
    void winsixbysix(const XWindow &scene, QString *shown);
    bool showsbesttime(const XWindow &scene);
    bool closegame();
    Grid board(const XWindow &scene);
    QImage look(const XWindow &window, const QString &label);

    Desktop desktop;
    SoundServer sound;
    WinePrefix prefix{desktop};
    std::unique_ptr<WineGame> game;
    Installation installation;
    UnpackedZip zip;
    QMap<QString, QString> registered;  // the values of the uninstaller's key after the installation
    XWindow mainwindow;
    QString besttime;
    QImage bestshown;   // the best time beside the board after the first win
};

// If a check fails here, Qt Test skips the test functions, so they can take a finished
// installation for granted.
void TestWine::initTestCase()
{
    // Clears what an earlier run kept, so that the folder holds failures of this run alone.
    QDir(QStringLiteral(E2E_FAILURE_DIR)).removeRecursively();
    QVERIFY2(desktop.isRunning(), "no X server");
    QVERIFY2(sound.isRunning(), qPrintable(sound.log()));
    prefix.addvariables(sound.clientvariables());
    QVERIFY2(prefix.create(), "Wine cannot set up a fresh prefix");
    // Wine's PulseAudio driver alone, so that the sound goes to the test's server or nowhere.
    QVERIFY(prefix.run({QStringLiteral("reg"), QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Wine\\Drivers"),
                        QStringLiteral("/v"), QStringLiteral("Audio"), QStringLiteral("/d"), QStringLiteral("pulse"), QStringLiteral("/f")}));
    // From here on the paths are known; the tests and their data functions build on them.
    QVERIFY(installation.read(prefix));
    QVERIFY2(zip.unpack(), WINE_ZIP);

    // The installer's own exit is not enough: the prefix has to become idle as well before the
    // registry and the files are looked at.
    QVERIFY2(prefix.run({QStringLiteral(WINE_INSTALLER), QStringLiteral("/S")}) && prefix.waitidle(), "the silent installer failed");
    // Read once and kept, because the last test still needs the uninstall command from it.
    registered = prefix.registrykey(QStringLiteral("HKCU\\") + uninstallkey);
}

// Qt Test calls this after each test function and each data row, so the pictures are saved before
// the next step changes the screen.
void TestWine::cleanup()
{
    if (!QTest::currentTestFailed())
        return;
    const QString folder = keepfailure(desktop, QStringLiteral(E2E_FAILURE_DIR));
    // There is no game, and so no log, if the failure came before the game was started.
    if (game)
        putfile(QDir(folder).filePath(QStringLiteral("game.log")), game->log());
    qInfo().noquote() << "The last screenshots and the game's log are in" << folder;
}

// The unpacked zip is the reference. The uninstaller is the one file the installer may add, so it
// is taken out first, and remove() returning 1 also proves that it was there.
void TestWine::installsTheProgramFolderOfTheZip()
{
    const QString zipfolder = zip.folder();
    QMap<QString, QByteArray> expected = filesbeneath(zipfolder);
    // Guards against an empty reference, with which an equally empty installation would match.
    QVERIFY(expected.contains(QStringLiteral("tessarine.exe")));
    QMap<QString, QByteArray> installed = filesbeneath(prefix.unixpath(installation.programfolder()));
    QVERIFY2(installed.remove(QStringLiteral("uninstall.exe")) == 1, "no uninstaller");
    // With the names known to be equal, one pass over the expected files is enough to compare the
    // contents.
    QCOMPARE(installed.keys(), expected.keys());
    for (auto file = expected.cbegin(); file != expected.cend(); ++file)
        QVERIFY2(installed.value(file.key()) == file.value(), qPrintable(file.key()));
}

void TestWine::installsForThePlayerAlone()
{
    for (const char *machinewide : {"C:\\Program Files\\Tessarine", "C:\\Program Files (x86)\\Tessarine"})
        QVERIFY2(!QFileInfo::exists(prefix.unixpath(QString::fromLatin1(machinewide))), machinewide);
    QVERIFY(prefix.registrykey(QStringLiteral("HKLM\\") + uninstallkey).isEmpty());
    QCOMPARE(namesin(prefix.unixpath(installation.gamefolder())), QStringList{"play"});
    // namesin() would be empty for a missing folder too, but the line before has shown that "play"
    // exists.
    QVERIFY(namesin(prefix.unixpath(installation.gamefolder() + QStringLiteral("\\play"))).isEmpty());
    QVERIFY(QFileInfo(prefix.unixpath(installation.shortcut())).isFile());
}

// Runs after initTestCase(), so the installation's paths are already filled in.
void TestWine::registersItsUninstaller_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // The quotes belong to the registered value. In the quiet variant they enclose the
    // uninstaller's path alone; the folder after _?= follows without any.
    const QString uninstaller = QLatin1Char('"') + installation.programfolder() + QStringLiteral("\\uninstall.exe\"");
    QTest::newRow("DisplayName") << "DisplayName" << QStringLiteral(WINE_DISPLAY_NAME);
    QTest::newRow("DisplayVersion") << "DisplayVersion" << QStringLiteral(WINE_VERSION);
    QTest::newRow("Publisher") << "Publisher" << QStringLiteral(WINE_VENDOR);
    QTest::newRow("DisplayIcon") << "DisplayIcon" << installation.programfolder() + QStringLiteral("\\tessarine.exe,0");
    QTest::newRow("InstallLocation") << "InstallLocation" << installation.programfolder();
    QTest::newRow("UninstallString") << "UninstallString" << uninstaller;
    QTest::newRow("QuietUninstallString") << "QuietUninstallString" << uninstaller + QStringLiteral(" /S _?=") + installation.programfolder();
    QTest::newRow("NoModify") << "NoModify" << "1";
    QTest::newRow("NoRepair") << "NoRepair" << "1";
}

void TestWine::registersItsUninstaller()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    // value() returns an empty string for a missing name, so its presence is checked separately,
    // and the message lists the names that were found.
    QVERIFY2(registered.contains(name), qPrintable(QStringList(registered.keys()).join(QLatin1Char(' '))));
    QCOMPARE(registered.value(name), value);
}

void TestWine::registersTheSizeOfTheProgramFolder()
{
    qint64 bytes = 0;
    const QMap<QString, QByteArray> files = filesbeneath(prefix.unixpath(installation.programfolder()));
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        bytes += QFileInfo(QDir(prefix.unixpath(installation.programfolder())).filePath(file.key())).size();
    // The installer adds up the files' sizes in KiB, rounding down.
    const qint64 estimated = registered.value(QStringLiteral("EstimatedSize")).toLongLong();
    // Rounding down loses less than 1 KiB a file, so the sum can fall short by at most the number
    // of files. Three files of 1500 bytes make 4500 bytes, or 4 KiB, but are added up as 1 + 1 + 1
    // = 3; the check accepts 1 to 4.
    QVERIFY2(estimated <= bytes / 1024 && estimated >= bytes / 1024 - files.size(), qPrintable(QString::number(estimated)));
}

void TestWine::shortcutStartsTheGameInThePlayersFolder()
{
    const ShellLink link = ShellLink::read(prefix.unixpath(installation.shortcut()));
    QCOMPARE(link.target, installation.programfolder() + QStringLiteral("\\tessarine.exe"));
    QCOMPARE(link.workingfolder, installation.gamefolder() + QStringLiteral("\\play"));
    QCOMPARE(link.arguments, QString());
    QVERIFY(!link.description.isEmpty());
    QCOMPARE(link.showcommand, 1);  // SW_SHOWNORMAL
    QCOMPARE(link.icon, link.target);
    QCOMPARE(link.iconindex, 0);

    game = std::make_unique<WineGame>(prefix);
    QVERIFY(game->start(link.target, link.workingfolder));
    mainwindow = waitforwindow(Layout::gametitle);
    QVERIFY2(mainwindow.isValid(), "the game shows no window");
    QCOMPARE(mainwindow.geometry.size(), GameLook::windowsize);
}

void TestWine::sixBySixGameIsWonAndItsTimeKept()
{
    QVERIFY2(mainwindow.isValid(), "the game did not start");
    const XWindow scene = startsixbysix();
    QVERIFY2(scene.isValid(), "no play scene");
    QCOMPARE(scene.geometry, mainwindow.geometry);
    winsixbysix(scene, &besttime);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(namesin(prefix.unixpath(installation.gamefolder())), QStringList({"play", "record4.txt"}));
    QCOMPARE(Screen::readclock(look(scene, QStringLiteral("still-frozen"))), besttime);
    bestshown = look(scene, QStringLiteral("best-time")).copy(Layout::bestlabel);

    press(scene, Layout::backbutton);
    QVERIFY2(waitforwindowid(mainwindow.id), "the back button does not bring the start screen back");
}

void TestWine::tutorialShowsItsPicturesWithoutTheDesktopFolder()
{
    QVERIFY2(mainwindow.isValid(), "the game did not start");
    QVERIFY(!QFileInfo::exists(prefix.unixpath(QStringLiteral("C:\\Users\\yxo"))));
    press(mainwindow, Layout::tutorialbutton);
    const XWindow tutorial = waitforwindow(Layout::tutorialtitle);
    QVERIFY2(tutorial.isValid(), "no tutorial window");
    const struct { const char *file; QPoint position; } places[] = {
        {TUTORIAL_BEFORE_PICTURE, TestLayout::beforepicture}, {TUTORIAL_AFTER_PICTURE, TestLayout::afterpicture},
        {TUTORIAL_DECORATION_PICTURE, TestLayout::decoration},
    };
    QVector<QPair<QImage, QRect>> pictures;
    for (const auto &place : places) {
        const QImage image = QImage(QStringLiteral(E2E_SOURCE_DIR "/resources/tutorial/") + QString::fromUtf8(place.file))
                                 .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!image.isNull());
        pictures.append({image, QRect(place.position, image.size())});
    }
    int missing = -1;
    const auto showsall = [&] {
        const QImage shown = look(tutorial, QStringLiteral("tutorial"));
        for (missing = 0; missing < pictures.size(); ++missing) {
            const auto &picture = pictures[missing];
            if (Screen::difference(shown.copy(picture.second), picture.first, picture.first) != 0)
                return false;
        }
        return true;
    };
    QVERIFY2(waitfor(showsall, windowmsecs), missing < 3 ? places[missing].file : "");
    press(tutorial, Layout::tutorialback);
    QVERIFY2(waitforwindowid(mainwindow.id), "the back button does not bring the start screen back");
}

void TestWine::installedFirstTrackIsTheOpenTrack()
{
    QVERIFY2(game && game->isRunning(), "the game is not running");
    // Symbolic links are resolved, because the paths of the open files are compared as text.
    const QString music = QFileInfo(prefix.unixpath(installation.programfolder() + QStringLiteral("\\music"))).canonicalFilePath();
    const QString first = QDir(music).filePath(QStringLiteral("01.mp3"));
    QVERIFY(QFileInfo(first).isFile());
    QStringList tracks;
    QVERIFY2(waitfor([&] {
                 // The path is escaped because characters such as dots have a meaning in a
                 // pattern. The slash at the end keeps out a neighbouring folder whose name merely
                 // begins the same way.
                 tracks = game->openfiles().filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(music) + QLatin1Char('/')));
                 // Exactly one open track is accepted; a second one would show in the failure
                 // message.
                 return tracks == QStringList{first};
             }, windowmsecs),
             qPrintable(tracks.join(QLatin1Char(' '))));
}

// Wine's PulseAudio driver gives the server the Unix process of the game as the stream's client.
void TestWine::musicIsHeardOnTheSoundServer()
{
    const qint64 pid = game ? game->gamepid() : 0;
    QVERIFY2(pid != 0, "the game is not running");
    const QProcessEnvironment client = sound.clientenvironment();
    QVector<SoundServer::Stream> streams;
    // Looks for an uncorked stream of the game's own process. The latest list stays in streams, so
    // that the message can tell what was there instead.
    const auto playing = [&] {
        streams = SoundServer::streams(client);
        return std::any_of(streams.begin(), streams.end(), [&](const SoundServer::Stream &stream) {
            return stream.pid == pid && !stream.corked;
        });
    };
    // The result is kept and checked below, after the message has been put together from the last
    // attempt.
    const bool found = waitfor(playing, windowmsecs);
    QStringList seen;
    for (const SoundServer::Stream &stream : streams)
        seen.append(QStringLiteral("process %1%2").arg(stream.pid).arg(stream.corked ? " (corked)" : ""));
    QVERIFY2(found, qPrintable(QStringLiteral("the game's process %1; streams: %2").arg(pid).arg(seen.join(QStringLiteral(", ")))));
    // Half-second samples are repeated until one is loud enough, so silence at the start of a
    // track does not fail the test.
    QVERIFY2(waitfor([&] { return SoundServer::audible(500, client); }, windowmsecs), "only silence on the sound server");
}

// Compares in both directions: a shipped DLL that is not loaded is ballast, and one loaded from
// elsewhere is missing from the package. It comes after the play, tutorial and music steps, so
// that DLLs loaded during those are counted.
void TestWine::gameLoadsEveryShippedDllAndNoOther()
{
    QVERIFY2(game && game->isRunning(), "the game is not running");
    QStringList shipped;
    // The relative paths use slashes and are turned into full Windows paths to match the game's
    // list. Case is ignored throughout, as Windows does with file names.
    for (const QString &file : filesbeneath(prefix.unixpath(installation.programfolder())).keys())
        if (file.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
            shipped.append(installation.programfolder() + QLatin1Char('\\') + QString(file).replace(QLatin1Char('/'), QLatin1Char('\\')));
    QStringList loaded = game->loadeddlls();
    QStringList unused;
    for (const QString &dll : shipped)
        if (!loaded.contains(dll, Qt::CaseInsensitive))
            unused.append(dll);
    QVERIFY2(unused.isEmpty(), qPrintable(QStringLiteral("shipped, never loaded: ") + unused.join(QLatin1Char(' '))));
    QStringList foreign;
    for (const QString &dll : loaded)
        if (!shipped.contains(dll, Qt::CaseInsensitive))
            foreign.append(dll);
    QVERIFY2(foreign.isEmpty(), qPrintable(QStringLiteral("loaded from elsewhere: ") + foreign.join(QLatin1Char(' '))));
}

void TestWine::closingTheWindowEndsTheGame()
{
    QVERIFY2(game && game->isRunning(), "the game is not running");
    // The window is looked up afresh by its title instead of relying on mainwindow.
    QVERIFY(desktop.run(QStringLiteral(E2E_CLOSEWINDOW), {waitforwindow(Layout::gametitle).id}));
    // Starts at a value other than 0, so that an exit code that was not filled in cannot pass for
    // success.
    int exitcode = -1;
    QVERIFY2(game->waitforexit(&exitcode), "the game goes on, or crashed");
    QCOMPARE(exitcode, 0);
}

// Explorer and a taskbar pin start a program in its own folder: the game
// shows the best time that the shortcut's game kept, and keeps its own win
// there too, never above the program folder.
void TestWine::startedInItsOwnFolderKeepsThePlayersBestTimes()
{
    QVERIFY2(!bestshown.isNull(), "no game was won");
    QVERIFY2(!game || !game->isRunning(), "the game still runs");
    const auto closing = qScopeGuard([this] { closegame(); });
    const XWindow scene = startinstalled(installation.programfolder());
    QVERIFY2(scene.isValid(), "no play scene");
    QVERIFY2(showsbesttime(scene), "the best time of the shortcut's game is not shown");

    // A slow record of the player's folder, which any win beats.
    const QString record = prefix.unixpath(installation.gamefolder() + QStringLiteral("\\record4.txt"));
    QVERIFY(putfile(record, "00:59:59:999"));
    QString won;
    winsixbysix(scene, &won);
    if (QTest::currentTestFailed())
        return;
    besttime = won;
    bestshown = look(scene, QStringLiteral("best-time")).copy(Layout::bestlabel);
    const QString program = prefix.unixpath(installation.programfolder());
    for (const QString &folder : {program, program + QStringLiteral("/..")})
        QVERIFY2(QDir(folder).entryList({QStringLiteral("record*")}).isEmpty(), qPrintable(folder));
    QVERIFY2(closegame(), "the game goes on, or crashed");
}

// From a command prompt in a folder of the player's own, the best times are
// those above that folder.
void TestWine::startedElsewhereKeepsTheBestTimesAboveThatFolder()
{
    QVERIFY2(!bestshown.isNull(), "no game was won");
    QVERIFY2(!game || !game->isRunning(), "the game still runs");
    const QString elsewhere = QStringLiteral("C:\\Games\\Tessarine");
    QVERIFY(QDir().mkpath(prefix.unixpath(elsewhere + QStringLiteral("\\play"))));
    QVERIFY(putfile(prefix.unixpath(elsewhere + QStringLiteral("\\record4.txt")), besttime.toUtf8()));
    const QString record = prefix.unixpath(installation.gamefolder() + QStringLiteral("\\record4.txt"));
    QVERIFY(putfile(record, "00:59:59:999"));
    const auto restore = qScopeGuard([&] {
        closegame();
        putfile(record, besttime.toUtf8());
    });
    const XWindow scene = startinstalled(elsewhere + QStringLiteral("\\play"));
    QVERIFY2(scene.isValid(), "no play scene");
    QVERIFY2(showsbesttime(scene), "the best time above the folder it was started in is not shown");
    QVERIFY2(closegame(), "the game goes on, or crashed");
}

// The uninstaller exists only once the installer has written it.
void TestWine::uninstallerCarriesTheVersionInformation()
{
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral(WINE_CHECK_VERSION),
                {QStringLiteral(WINE_WINDRES), prefix.unixpath(installation.programfolder() + QStringLiteral("\\uninstall.exe")),
                 QStringLiteral(WINE_VERSION), QStringLiteral(WINE_DISPLAY_NAME), QStringLiteral(WINE_VENDOR), QStringLiteral(WINE_COPYRIGHT)});
    if (!check.waitForFinished(windowmsecs)) {
        check.kill();
        check.waitForFinished();
        QFAIL("the check of the version information does not end");
    }
    QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0, check.readAll().constData());
}

// Its manifest, as the installer's, says that it draws at the monitor's resolution.
void TestWine::uninstallerIsDpiAware()
{
    QProcess manifest;
    manifest.start(QStringLiteral("wrestool"), {QStringLiteral("-x"), QStringLiteral("--raw"), QStringLiteral("--type=24"),
                                               prefix.unixpath(installation.programfolder() + QStringLiteral("\\uninstall.exe"))});
    QVERIFY2(manifest.waitForFinished(windowmsecs), "wrestool does not end");
    const QByteArray text = manifest.readAllStandardOutput();
    QVERIFY2(text.contains("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>"), text.constData());
}

// Needs the won game's record, without which there would be nothing to keep, and a game that has
// ended. It then runs the command exactly as it was registered.
void TestWine::uninstallerKeepsTheBestTimes()
{
    QVERIFY2(!besttime.isEmpty(), "no game was won");
    QVERIFY2(!game || !game->isRunning(), "the game still runs");
    // The uninstaller copies itself away and goes on from there, so that it can remove itself.
    const QString quiet = registered.value(QStringLiteral("QuietUninstallString"));
    // splitCommand() takes the command apart and removes the quotes around the uninstaller's path.
    QVERIFY2(prefix.run(QProcess::splitCommand(quiet)) && prefix.waitidle(), qPrintable(quiet));
    QVERIFY(!QFileInfo::exists(prefix.unixpath(installation.programfolder())));
    QVERIFY(!QFileInfo::exists(prefix.unixpath(installation.shortcut())));
    QVERIFY(prefix.registrykey(QStringLiteral("HKCU\\") + uninstallkey).isEmpty());
    // The list is the same as after the won game: the working folder stays too, and no file has
    // been added.
    QCOMPARE(namesin(prefix.unixpath(installation.gamefolder())), QStringList({"play", "record4.txt"}));
    QCOMPARE(filetext(prefix.unixpath(installation.gamefolder() + QStringLiteral("\\record4.txt"))), besttime);
}

XWindow TestWine::waitforwindow(const QString &title, const QString &notid)
{
    return waitforgamewindow(desktop, title, notid, windowmsecs);
}

// True once the given window is visible and is the only game window. This also shows that the
// window shown before has gone, not just that the wanted one is back.
bool TestWine::waitforwindowid(const QString &id)
{
    return waitfor([&] {
        const QVector<XWindow> windows = desktop.visiblewindows();
        return std::count_if(windows.begin(), windows.end(), isgamewindow) == 1
               && std::any_of(windows.begin(), windows.end(), [&](const XWindow &window) { return window.id == id; });
    }, windowmsecs);
}

// The leading :: picks the free function; without it the method would call itself.
QVector<XWindow> TestWine::popups()
{
    return ::popups(desktop);
}

// Uses waitfor()'s default time, not windowmsecs: the game is already running when its menus are
// opened.
bool TestWine::waitforpopups(int count)
{
    return waitfor([&] { return popups().size() == count; });
}

void TestWine::activate(const XWindow &window)
{
    desktop.click(window.centreof(TestLayout::plainbackground));
}

// The point is relative to the window's client area, as the Layout constants are, and is
// translated to the screen by at().
void TestWine::press(const XWindow &window, QPoint client)
{
    activate(window);
    desktop.click(window.at(client));
}

// The menu 游戏, then the size's item, then the tier's item of its submenu;
// the items of a menu share its height evenly.
bool TestWine::choosemode(int sizeindex, int tierindex)
{
    const auto item = [](const XWindow &menu, int index) {
        const QRect area = menu.geometry;
        return QPoint(area.center().x(), area.top() + area.height() * (2 * index + 1) / (2 * menuitems));
    };
    press(mainwindow, TestLayout::gamemenu);
    if (!waitforpopups(1))
        return false;
    const XWindow menu = popups().first();
    desktop.click(item(menu, sizeindex));
    if (!waitforpopups(2))
        return false;
    for (const XWindow &submenu : popups())
        if (submenu.id != menu.id)
            desktop.click(item(submenu, tierindex));
    return waitforpopups(0);
}

// 中 / 低阶: 6 x 6, six clicks, record4.txt; gives the play scene.
XWindow TestWine::startsixbysix()
{
    if (!choosemode(1, 0))
        return XWindow();
    press(mainwindow, Layout::startbutton);
    return waitforwindow(Layout::gametitle, mainwindow.id);
}

// Starts the installed game in the folder, and a 6 x 6 game in it.
XWindow TestWine::startinstalled(const QString &workingfolder)
{
    game = std::make_unique<WineGame>(prefix);
    if (!game->start(installation.programfolder() + QStringLiteral("\\tessarine.exe"), workingfolder))
        return XWindow();
    mainwindow = waitforwindow(Layout::gametitle);
    return mainwindow.isValid() ? startsixbysix() : XWindow();
}

// Solves the board from what the screen shows, closes the victory box, and
// waits until the player's record4.txt holds the frozen clock's text.
void TestWine::winsixbysix(const XWindow &scene, QString *shown)
{
    const Grid black = board(scene);
    QCOMPARE(black.size(), 6);
    const QVector<Grid> ways = solutions(black);
    QCOMPARE(ways.size(), 1);   // the 6 x 6 click matrix is invertible
    QVERIFY2(ways.first().count() == 6, qPrintable(black.text()));

    activate(scene);
    QVector<QPoint> clicks;
    for (const QPoint &square : ways.first().squares())
        clicks.append(scene.centreof(Layout::cell(square.x(), square.y())));
    desktop.clickall(clicks);
    XWindow victory;
    QVERIFY2(waitfor([&] {
                 const QVector<XWindow> boxes = desktop.visiblewindows(Layout::victorytitle);
                 victory = boxes.isEmpty() ? XWindow() : boxes.first();
                 return victory.isValid();
             }, windowmsecs),
             "no victory box");
    QVERIFY(desktop.run(QStringLiteral(E2E_CLOSEWINDOW), {victory.id}));
    QVERIFY(waitfor([&] { return desktop.visiblewindows(Layout::victorytitle).isEmpty(); }));
    QVERIFY2(waitforwindowid(scene.id), "the play scene went with the victory box");

    // The best time is the frozen clock's text.
    const QString record = prefix.unixpath(installation.gamefolder() + QStringLiteral("\\record4.txt"));
    QVERIFY2(waitfor([&] {
                 *shown = Screen::readclock(look(scene, QStringLiteral("frozen-clock")));
                 return Screen::clockmsecs(*shown) > 0 && filetext(record) == *shown;
             }, windowmsecs),
             qPrintable(QStringLiteral("shown %1, kept %2").arg(*shown, filetext(record))));
}

// Whether the scene shows beside its board the best time the first win showed.
bool TestWine::showsbesttime(const XWindow &scene)
{
    return waitfor([&] { return look(scene, QStringLiteral("best-time")).copy(Layout::bestlabel) == bestshown; }, windowmsecs);
}

// Whether the game, if it runs, ends normally once its window is closed.
bool TestWine::closegame()
{
    if (!game || !game->isRunning())
        return true;
    desktop.run(QStringLiteral(E2E_CLOSEWINDOW), {waitforwindow(Layout::gametitle).id});
    int exitcode = -1;
    return game->waitforexit(&exitcode) && exitcode == 0;
}

// Takes new screenshots until steadyboard() settles on a board or the time runs out, so the
// squares are not read from a half-drawn window.
Grid TestWine::board(const XWindow &scene)
{
    return steadyboard([&] { return look(scene, QStringLiteral("board")); }, windowmsecs);
}

// The screenshot is taken of the desktop under the given label, and the window's client area is
// cut out of it, so positions in the result match the Layout constants.
QImage TestWine::look(const XWindow &window, const QString &label)
{
    return Screen::clientarea(desktop.screenshot(label), window);
}

// The test process opens no window itself and needs no display of its own: the game's windows live
// on the X server that Desktop looks after.
QTEST_GUILESS_MAIN(TestWine)
#include "tst_wine_e2e.moc"
