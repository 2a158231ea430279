// SPDX-License-Identifier: MIT
// The installer and the uninstaller under Wine on a private X server, in a
// fresh Wine prefix: an older version is upgraded in place, keeping the best
// times, and the older installer leaves the newer version alone unless the
// player says otherwise; while the game runs neither the installer nor the uninstaller
// changes a thing, silently or not; the interactive installer walks the
// player through its welcome, licence, progress and finish pages with their
// pictures, starts the game from the finish page, and speaks the language of
// Windows, and names on its licence page the button that is there; the
// uninstaller run the ordinary way asks too, and says where the best times
// stay; a reinstall goes where the game
// already is, unless /D= says another folder, and then leaves one copy there.
// The steps run in order on one installation.

#include "desktop.h"
#include "gamewindows.h"
#include "installation.h"
#include "layout.h"
#include "testfiles.h"
#include "unpackedzip.h"
#include "winegame.h"
#include "wineprefix.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QString besttime = QStringLiteral("00:00:09:876");
const QString appsentries = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");

// What a button says, without the & that marks its access key.
QString shown(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Whether the picture appears somewhere on the screen exactly as it is.
bool shows(const QImage &screen, const QImage &picture)
{
    // In RGB32 a pixel is one 32-bit value with its alpha byte fixed at 0xff, so comparing whole
    // values compares colours, whatever formats the picture file and the screenshot came in.
    const QImage wanted = picture.convertToFormat(QImage::Format_RGB32);
    const QImage shown = screen.convertToFormat(QImage::Format_RGB32);
    const int width = wanted.width();
    const auto row = [](const QImage &image, int x, int y) { return reinterpret_cast<const QRgb *>(image.constScanLine(y)) + x; };
    // The bounds keep the picture wholly on the screen: one 164 wide on a screen 1024 wide is
    // tried at left 0 to 860. A picture larger than the screen gets no position at all, and the
    // answer is false.
    for (int top = 0; top + wanted.height() <= shown.height(); ++top)
        for (int left = 0; left + width <= shown.width(); ++left) {
            int y = 0;
            // Rows are compared from the top and the first that differs ends the attempt, so y
            // reaches the full height when the whole picture matches and not before.
            while (y < wanted.height() && std::equal(row(wanted, 0, y), row(wanted, 0, y) + width, row(shown, left, top + y)))
                ++y;
            if (y == wanted.height())
                return true;
        }
    return false;
}

}

class TestWineInstaller : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once before the steps and cleanup() after each of them, and
    // runs the steps in the order of their declaration here.
    void initTestCase();
    void cleanup();

    void upgradeReplacesEveryFileAndKeepsTheBestTimes();
    void olderInstallerLeavesANewerGameAlone();
    void silentInstallerChangesNothingWhileTheGameRuns();
    void silentUninstallerChangesNothingWhileTheGameRuns();
    void installerAsksThePlayerToCloseTheGame();
    void installerWalksThroughItsPagesAndStartsTheGame();
    void uninstallerAsksThePlayerToCloseTheGame();
    void uninstallerSaysWhereTheBestTimesStay();
    void installerSpeaksTheLanguageOfWindows_data();
    void installerSpeaksTheLanguageOfWindows();
    void licencePageNamesTheButtonThatIsThere_data();
    void licencePageNamesTheButtonThatIsThere();
    void reinstallGoesWhereTheGameIs();
    void installingElsewhereMovesTheGame();

private:
    QString programpath(const QString &file) const { return prefix.unixpath(installation.programfolder() + QLatin1Char('\\') + file); }
    QString quietuninstaller();
    QStringList installedfolders();
    bool installsilently(const QString &folder = QString());
    void verifyinstalledin(const QString &folder);
    QMap<int, QString> controls(const QString &caption, const QString &type);

    bool startgame();
    bool closegame();   // false, with the reason in notclosed, when the game is still running
    void startinstaller(const QString &language = QString(), const QString &program = QStringLiteral(WINE_INSTALLER));
    void verifyunchanged(const QMap<QString, QByteArray> &files);
    XWindow waitforinstallerwindow(const QString &title, const QString &notid = QString());
    bool waitforpicture(const QImage &picture, const QString &label);

    Desktop desktop;
    WinePrefix prefix{desktop};
    std::unique_ptr<WineGame> game;
    QString notclosed;
    // Runs the interactive installer and also the interactive uninstaller; the silent runs go
    // through prefix.run() instead.
    QProcess installer;
    Installation installation;
    QMap<QString, QByteArray> zipfiles;   // the program folder of the zip
    UnpackedZip zip;
};

void TestWineInstaller::initTestCase()
{
    // Screenshots left by an earlier run would otherwise pass for those of a failure in this one.
    QDir(QStringLiteral(E2E_FAILURE_DIR)).removeRecursively();
    QVERIFY2(desktop.isRunning(), "no X server");
    QVERIFY2(prefix.create(), "Wine cannot set up a fresh prefix");
    QVERIFY(installation.read(prefix));
    QVERIFY2(zip.unpack(), WINE_ZIP);
    zipfiles = filesbeneath(zip.folder());
    // The zip's file names are compared with those beneath the installed program folder, so both
    // have to start at the same level, with the program at the top.
    QVERIFY(zipfiles.contains(QStringLiteral("tessarine.exe")));
    installer.setProcessEnvironment(prefix.environment());
    // No step reads this output. Sent to the null device it needs no pipe, which a game started
    // from the finish page would otherwise hold open after the installer has ended.
    installer.setStandardOutputFile(QProcess::nullDevice());
    installer.setStandardErrorFile(QProcess::nullDevice());
}

void TestWineInstaller::cleanup()
{
    if (!QTest::currentTestFailed())
        return;
    // A wizard left open would keep the prefix busy for the steps that follow.
    if (installer.state() != QProcess::NotRunning) {
        installer.kill();
        installer.waitForFinished();
    }
    qInfo().noquote() << "The last screenshots are in" << keepfailure(desktop, QStringLiteral(E2E_FAILURE_DIR));
}

// The older version ships a licence note that reads differently and two
// files this one does not (packaging/windows/older-installer.cmake).
void TestWineInstaller::upgradeReplacesEveryFileAndKeepsTheBestTimes()
{
    QVERIFY2(prefix.run({QStringLiteral(WINE_OLDER_INSTALLER), QStringLiteral("/S")}) && prefix.waitidle(), "the older installer failed");
    QCOMPARE(prefix.registrykey(QStringLiteral("HKCU\\") + uninstallkey).value(QStringLiteral("DisplayVersion")), QStringLiteral(WINE_OLDER_VERSION));
    QMap<QString, QByteArray> older = filesbeneath(prefix.unixpath(installation.programfolder()));
    // These checks give the comparison after the upgrade its meaning: unless the older version
    // really brought extra files and a different note, an installer that leaves old files behind
    // would pass too.
    for (const char *file : {"music/07.mp3", "licenses/OLDER.txt"})
        QVERIFY2(older.contains(QLatin1String(file)), file);
    QVERIFY(older.value(QStringLiteral("licenses/Qt/QT-SOURCE.txt")) != zipfiles.value(QStringLiteral("licenses/Qt/QT-SOURCE.txt")));
    // The record lies in the game folder, apart from the program folder whose files are compared
    // one by one.
    const QString record = prefix.unixpath(installation.gamefolder() + QStringLiteral("\\record4.txt"));
    QVERIFY(putfile(record, besttime.toUtf8()));

    QVERIFY2(prefix.run({QStringLiteral(WINE_INSTALLER), QStringLiteral("/S")}) && prefix.waitidle(), "the installer failed");
    QMap<QString, QByteArray> installed = filesbeneath(prefix.unixpath(installation.programfolder()));
    // The uninstaller is not in the zip, so it is taken out before the comparison; the count of 1
    // proves that it was there.
    QVERIFY2(installed.remove(QStringLiteral("uninstall.exe")) == 1, "no uninstaller");
    // A QMap gives its keys sorted, so the two lists match when the names do. A music/07.mp3 left
    // over from the older version would make them differ. The contents follow file by file, so
    // that a failure names the file.
    QCOMPARE(installed.keys(), zipfiles.keys());
    for (auto file = zipfiles.cbegin(); file != zipfiles.cend(); ++file)
        QVERIFY2(installed.value(file.key()) == file.value(), qPrintable(file.key()));
    QCOMPARE(prefix.registrykey(QStringLiteral("HKCU\\") + uninstallkey).value(QStringLiteral("DisplayVersion")), QStringLiteral(WINE_VERSION));
    QVERIFY(QFileInfo(prefix.unixpath(installation.shortcut())).isFile());
    QCOMPARE(filetext(record), besttime);
}

// Over the newer version now installed, the older installer run silently
// ends with status 2; run the ordinary way, it asks, No by default, and No
// ends it with that status too. Either way nothing changes.
void TestWineInstaller::olderInstallerLeavesANewerGameAlone()
{
    const QMap<QString, QByteArray> before = filesbeneath(prefix.unixpath(installation.programfolder()));
    QProcess silent;
    silent.setProcessEnvironment(prefix.environment());
    silent.setStandardOutputFile(QProcess::nullDevice());
    silent.setStandardErrorFile(QProcess::nullDevice());
    silent.start(QStringLiteral("wine"), {QStringLiteral(WINE_OLDER_INSTALLER), QStringLiteral("/S")});
    QVERIFY2(silent.waitForFinished(windowmsecs), "the silent older installer does not end");
    QVERIFY(prefix.waitidle());
    QCOMPARE(silent.exitCode(), 2);
    verifyunchanged(before);
    if (QTest::currentTestFailed())
        return;

    startinstaller(QStringLiteral("en_US.UTF-8"), QStringLiteral(WINE_OLDER_INSTALLER));
    const QString caption = QStringLiteral(WINE_DISPLAY_NAME " Setup");
    const XWindow question = waitforinstallerwindow(caption);
    QVERIFY2(question.isValid(), "the older installer does not ask");
    const QStringList texts = controls(caption, QStringLiteral("Static")).values();
    QVERIFY2(std::any_of(texts.begin(), texts.end(), [](const QString &text) {
                 return text.contains(QLatin1String(WINE_VERSION)) && text.contains(QLatin1String(WINE_OLDER_VERSION));
             }), qPrintable(texts.join(QLatin1Char('|'))));
    desktop.focus(question);
    desktop.keys({QStringLiteral("Return")});   // No
    QVERIFY2(installer.waitForFinished(windowmsecs), "No does not end the older installer");
    QVERIFY(prefix.waitidle());
    QCOMPARE(installer.exitCode(), 2);
    verifyunchanged(before);
}

// Two things the installer would put back, taken away: it must not.
void TestWineInstaller::silentInstallerChangesNothingWhileTheGameRuns()
{
    const QString note = programpath(QStringLiteral("licenses\\Qt\\QT-SOURCE.txt"));
    QVERIFY(QFile::remove(note));
    QVERIFY(QFile::remove(prefix.unixpath(installation.shortcut())));
    QVERIFY(startgame());
    QVERIFY2(!prefix.run({QStringLiteral(WINE_INSTALLER), QStringLiteral("/S")}), "the installer reports success");
    QVERIFY2(!QFileInfo::exists(note), "the installer wrote files while the game ran");
    QVERIFY2(!QFileInfo::exists(prefix.unixpath(installation.shortcut())), "the installer made the shortcut while the game ran");
    QVERIFY(game->isRunning());

    QVERIFY2(closegame(), qPrintable(notclosed));
    QVERIFY2(prefix.run({QStringLiteral(WINE_INSTALLER), QStringLiteral("/S")}) && prefix.waitidle(), "the installer fails once the game is closed");
    QVERIFY(QFileInfo(note).isFile());
    QVERIFY(QFileInfo(prefix.unixpath(installation.shortcut())).isFile());
}

void TestWineInstaller::silentUninstallerChangesNothingWhileTheGameRuns()
{
    const QString quiet = quietuninstaller();
    QVERIFY(!quiet.isEmpty());
    const QMap<QString, QByteArray> before = filesbeneath(prefix.unixpath(installation.programfolder()));
    QVERIFY(startgame());
    QVERIFY2(!prefix.run(QProcess::splitCommand(quiet)), "the uninstaller reports success");
    QCOMPARE(filesbeneath(prefix.unixpath(installation.programfolder())), before);
    QVERIFY(QFileInfo(prefix.unixpath(installation.shortcut())).isFile());
    QCOMPARE(quietuninstaller(), quiet);

    QVERIFY2(closegame(), qPrintable(notclosed));
    QVERIFY2(prefix.run(QProcess::splitCommand(quiet)) && prefix.waitidle(), qPrintable(quiet));
    QVERIFY(!QFileInfo::exists(prefix.unixpath(installation.programfolder())));
    QVERIFY(!QFileInfo::exists(prefix.unixpath(installation.shortcut())));
    QVERIFY(quietuninstaller().isEmpty());
    QCOMPARE(filetext(prefix.unixpath(installation.gamefolder() + QStringLiteral("\\record4.txt"))), besttime);
}

// Nothing is installed now. The installer's question comes first, before
// any page; Cancel ends it having installed nothing, Retry after the game
// has closed goes on to the welcome page.
void TestWineInstaller::installerAsksThePlayerToCloseTheGame()
{
    QVERIFY(prefix.run({QStringLiteral(WINE_OLDER_INSTALLER), QStringLiteral("/S")}) && prefix.waitidle());
    QVERIFY(startgame());
    const QString caption = QStringLiteral(WINE_DISPLAY_NAME " Setup");

    startinstaller();
    XWindow question = waitforinstallerwindow(caption);
    QVERIFY2(question.isValid(), "the installer does not ask");
    desktop.focus(question);
    desktop.keys({QStringLiteral("Escape")});
    QVERIFY2(installer.waitForFinished(windowmsecs), "Cancel does not end the installer");
    QVERIFY(installer.exitCode() != 0);
    QCOMPARE(prefix.registrykey(QStringLiteral("HKCU\\") + uninstallkey).value(QStringLiteral("DisplayVersion")), QStringLiteral(WINE_OLDER_VERSION));

    startinstaller();
    question = waitforinstallerwindow(caption);
    QVERIFY2(question.isValid(), "the installer does not ask");
    QVERIFY2(closegame(), qPrintable(notclosed));
    desktop.focus(question);
    desktop.keys({QStringLiteral("Return")});   // Retry
    const XWindow welcome = waitforinstallerwindow(caption, question.id);
    QVERIFY2(welcome.isValid(), "Retry does not lead to the welcome page");
    QVERIFY(welcome.geometry.height() > question.geometry.height());
    QVERIFY(waitforpicture(QImage(QStringLiteral(WINE_SIDEBAR)), QStringLiteral("welcome")));
    QVERIFY(desktop.run(QStringLiteral(E2E_CLOSEWINDOW), {welcome.id}));
    QVERIFY(installer.waitForFinished(windowmsecs));
    QCOMPARE(prefix.registrykey(QStringLiteral("HKCU\\") + uninstallkey).value(QStringLiteral("DisplayVersion")), QStringLiteral(WINE_OLDER_VERSION));
}

// Welcome (sidebar), licence (header), progress, finish (sidebar, with the
// game to start ticked): Enter on each takes the default button.
void TestWineInstaller::installerWalksThroughItsPagesAndStartsTheGame()
{
    const QImage sidebar(QStringLiteral(WINE_SIDEBAR));
    const QImage header(QStringLiteral(WINE_HEADER));
    // A picture that could not be loaded is 0 by 0, and shows() finds such a picture at once.
    // Checking the exact sizes first keeps the page checks below from passing on nothing.
    QCOMPARE(sidebar.size(), QSize(164, 314));
    QCOMPARE(header.size(), QSize(150, 57));
    const QString caption = QStringLiteral(WINE_DISPLAY_NAME " Setup");

    startinstaller();
    const XWindow wizard = waitforinstallerwindow(caption);
    QVERIFY2(wizard.isValid(), "no installer window");
    QVERIFY2(waitforpicture(sidebar, QStringLiteral("welcome")), "no welcome page with its picture");
    desktop.focus(wizard);
    desktop.keys({QStringLiteral("Return")});
    QVERIFY2(waitforpicture(header, QStringLiteral("licence")), "no licence page with the header picture");
    // Welcome and finish show the same sidebar. It has to be seen gone here, or the wait for the
    // finish page could be met by the welcome page.
    QVERIFY(!shows(desktop.screenshot(QStringLiteral("licence")), sidebar));
    desktop.focus(wizard);
    desktop.keys({QStringLiteral("Return")});   // I agree
    QVERIFY2(waitforpicture(sidebar, QStringLiteral("finish")), "no finish page");
    // The installer is still open on its finish page, so the files are compared without waiting
    // for the prefix to fall idle. The older version was installed before, so equality also means
    // that its extra files are gone.
    QMap<QString, QByteArray> installed = filesbeneath(prefix.unixpath(installation.programfolder()));
    installed.remove(QStringLiteral("uninstall.exe"));
    QCOMPARE(installed, zipfiles);
    desktop.focus(wizard);
    desktop.keys({QStringLiteral("Return")});   // Finish, with the game to start
    QVERIFY(installer.waitForFinished(windowmsecs));
    QCOMPARE(installer.exitCode(), 0);
    // The installer started this game, not startgame(), so closegame() does not fit: it waits on
    // the WineGame object. The game is followed by its windows instead.
    QVERIFY2(waitfor([&] { return !gamewindows(desktop).isEmpty(); }, windowmsecs), "the finish page does not start the game");
    QCOMPARE(gamewindows(desktop).first().title, Layout::gametitle);
    QVERIFY(desktop.run(QStringLiteral(E2E_CLOSEWINDOW), {gamewindows(desktop).first().id}));
    QVERIFY(waitfor([&] { return gamewindows(desktop).isEmpty(); }, windowmsecs));
    QVERIFY(prefix.waitidle());
}

// Run the ordinary way, as the Apps list runs it, uninstall.exe starts a copy
// of itself and ends at once; the copy asks before it removes anything, and
// Cancel leaves everything in place.
void TestWineInstaller::uninstallerAsksThePlayerToCloseTheGame()
{
    const QString uninstaller = prefix.registrykey(QStringLiteral("HKCU\\") + uninstallkey).value(QStringLiteral("UninstallString"));
    QVERIFY(!uninstaller.isEmpty());
    const QMap<QString, QByteArray> before = filesbeneath(prefix.unixpath(installation.programfolder()));
    QVERIFY(startgame());
    installer.setProcessEnvironment(prefix.environment());
    installer.start(QStringLiteral("wine"), QProcess::splitCommand(uninstaller));
    const QString caption = QStringLiteral(WINE_DISPLAY_NAME " Uninstall");
    const XWindow question = waitforinstallerwindow(caption);
    QVERIFY2(question.isValid(), "the uninstaller does not ask");
    desktop.focus(question);
    desktop.keys({QStringLiteral("Escape")});
    QVERIFY2(waitfor([&] { return desktop.visiblewindows(caption).isEmpty(); }, windowmsecs), "Cancel does not end the uninstaller");
    // The copy has ended once nothing runs in the prefix any more.
    QVERIFY2(closegame(), qPrintable(notclosed));
    QVERIFY(prefix.waitidle());
    QCOMPARE(filesbeneath(prefix.unixpath(installation.programfolder())), before);
    QVERIFY(QFileInfo(prefix.unixpath(installation.shortcut())).isFile());
    QCOMPARE(prefix.registrykey(QStringLiteral("HKCU\\") + uninstallkey).value(QStringLiteral("UninstallString")), uninstaller);
}

// The uninstaller's first page says that the best times stay, and in which
// folder; closed there, it removes nothing.
void TestWineInstaller::uninstallerSaysWhereTheBestTimesStay()
{
    const QString uninstaller = prefix.registrykey(QStringLiteral("HKCU\\") + uninstallkey).value(QStringLiteral("UninstallString"));
    QVERIFY(!uninstaller.isEmpty());
    const QMap<QString, QByteArray> before = filesbeneath(prefix.unixpath(installation.programfolder()));
    QProcessEnvironment environment = prefix.environment();
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    installer.setProcessEnvironment(environment);
    installer.start(QStringLiteral("wine"), QProcess::splitCommand(uninstaller));
    const QString caption = QStringLiteral(WINE_DISPLAY_NAME " Uninstall");
    // NSIS ends the caption of its wizard with a space.
    const auto pages = [&] {
        QVector<XWindow> found = desktop.visiblewindows();
        found.erase(std::remove_if(found.begin(), found.end(), [&](const XWindow &window) { return window.title.trimmed() != caption; }),
                    found.end());
        return found;
    };
    // Closed whatever the test finds: an uninstaller left open would hold the prefix.
    const auto closing = qScopeGuard([&] {
        for (const XWindow &window : pages())
            desktop.run(QStringLiteral(E2E_CLOSEWINDOW), {window.id});
        waitfor([&] { return pages().isEmpty(); }, windowmsecs);
    });
    QStringList texts;
    const auto sayswhere = [&] {
        texts = controls(caption, QStringLiteral("Static")).values();
        return std::any_of(texts.begin(), texts.end(), [&](const QString &text) {
            return text.contains(QLatin1String("best times stay")) && text.contains(installation.gamefolder(), Qt::CaseInsensitive);
        });
    };
    QVERIFY2(waitfor(sayswhere, windowmsecs), qPrintable(texts.join(QLatin1Char('|'))));
    const QVector<XWindow> shown = pages();
    QCOMPARE(shown.size(), 1);
    QVERIFY(desktop.run(QStringLiteral(E2E_CLOSEWINDOW), {shown.first().id}));
    QVERIFY2(waitfor([&] { return pages().isEmpty(); }, windowmsecs), "the uninstaller does not close");
    QVERIFY(prefix.waitidle());
    verifyunchanged(before);
}

void TestWineInstaller::installerSpeaksTheLanguageOfWindows_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    // The window title is the evidence of the language: the step passes when a window with exactly
    // this caption appears.
    QTest::newRow("Chinese") << "zh_CN.UTF-8" << QStringLiteral(WINE_DISPLAY_NAME " 安装");
    QTest::newRow("English") << "en_US.UTF-8" << QStringLiteral(WINE_DISPLAY_NAME " Setup");
}

void TestWineInstaller::installerSpeaksTheLanguageOfWindows()
{
    QFETCH(QString, language);
    QFETCH(QString, caption);
    startinstaller(language);
    const XWindow wizard = waitforinstallerwindow(caption);
    QVERIFY2(wizard.isValid(), qPrintable(QStringLiteral("no window named ") + caption));
    // Closed on its first window, the installer leaves the next row the same starting point.
    QVERIFY(desktop.run(QStringLiteral(E2E_CLOSEWINDOW), {wizard.id}));
    QVERIFY(installer.waitForFinished(windowmsecs));
}

void TestWineInstaller::licencePageNamesTheButtonThatIsThere_data()
{
    installerSpeaksTheLanguageOfWindows_data();
}

// The licence page's help line (control 1006) names the button that accepts
// the licence: control 1, the wizard's button that goes on.
void TestWineInstaller::licencePageNamesTheButtonThatIsThere()
{
    QFETCH(QString, language);
    QFETCH(QString, caption);
    startinstaller(language);
    const XWindow wizard = waitforinstallerwindow(caption);
    QVERIFY2(wizard.isValid(), qPrintable(QStringLiteral("no window named ") + caption));
    QString next;
    QVERIFY2(waitfor([&] { next = controls(caption, QStringLiteral("Button")).value(1); return !next.isEmpty(); }, windowmsecs),
             "no button that goes on");
    desktop.focus(wizard);
    desktop.keys({QStringLiteral("Return")});
    QString agree;
    QString helpline;
    QVERIFY2(waitfor([&] {
        agree = controls(caption, QStringLiteral("Button")).value(1);
        helpline = controls(caption, QStringLiteral("Static")).value(1006);
        return !agree.isEmpty() && agree != next && !helpline.isEmpty();
    }, windowmsecs), "no licence page");
    QVERIFY2(helpline.contains(shown(agree)), qPrintable(helpline + QStringLiteral(" does not name ") + shown(agree)));
    QVERIFY(desktop.run(QStringLiteral(E2E_CLOSEWINDOW), {wizard.id}));
    QVERIFY(installer.waitForFinished(windowmsecs));
}

// Installed in a folder of the player's choice, the game stays there when the
// installer runs again without one.
void TestWineInstaller::reinstallGoesWhereTheGameIs()
{
    const QString chosen = QStringLiteral("C:\\游戏 文件\\Tessarine");
    const QString record = prefix.unixpath(installation.gamefolder() + QStringLiteral("\\record4.txt"));
    QVERIFY(putfile(record, besttime.toUtf8()));
    QCOMPARE(installedfolders(), QStringList{installation.programfolder()});

    QVERIFY2(installsilently(chosen), "the installer failed");
    verifyinstalledin(chosen);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!QFileInfo::exists(prefix.unixpath(installation.programfolder())), "the copy in the default folder stays");

    QVERIFY2(installsilently(), "the installer failed");
    verifyinstalledin(chosen);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!QFileInfo::exists(prefix.unixpath(installation.programfolder())), "a second copy in the default folder");
    QCOMPARE(filetext(record), besttime);
}

// Given another folder, the installer moves the game there: the copy it
// replaces goes with its folder, and the uninstaller removes the new one.
void TestWineInstaller::installingElsewhereMovesTheGame()
{
    const QString previous = QStringLiteral("C:\\游戏 文件\\Tessarine");
    const QString chosen = QStringLiteral("C:\\其他 游戏\\黑白 方块");
    QCOMPARE(installedfolders(), QStringList{previous});
    QVERIFY2(installsilently(chosen), "the installer failed");
    verifyinstalledin(chosen);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!QFileInfo::exists(prefix.unixpath(previous)), "the folder of the copy replaced stays");
    QCOMPARE(filetext(prefix.unixpath(installation.gamefolder() + QStringLiteral("\\record4.txt"))), besttime);

    const QString quiet = quietuninstaller();
    QVERIFY2(prefix.run(QProcess::splitCommand(quiet)) && prefix.waitidle(), qPrintable(quiet));
    QVERIFY(!QFileInfo::exists(prefix.unixpath(chosen)));
    QVERIFY(installedfolders().isEmpty());
}

// The folders that the player's Apps entries of the game name.
QStringList TestWineInstaller::installedfolders()
{
    QStringList folders;
    for (const QString &key : prefix.registrysubkeys(appsentries)) {
        const QMap<QString, QString> entry = prefix.registrykey(key);
        if (entry.value(QStringLiteral("DisplayName")) == QStringLiteral(WINE_DISPLAY_NAME))
            folders.append(entry.value(QStringLiteral("InstallLocation")));
    }
    return folders;
}

// The command line as a player types it: /D= last and unquoted, spaces and
// all. Wine would quote an argument with spaces, which the installer does not
// take, so the line goes to cmd word by word, which Wine joins with single
// spaces and cmd runs as it is, from a name for the installer without spaces.
bool TestWineInstaller::installsilently(const QString &folder)
{
    const QString setup = QStringLiteral("C:\\tessarine-setup.exe");
    if (!QFileInfo::exists(prefix.unixpath(setup)) && !QFile::link(QStringLiteral(WINE_INSTALLER), prefix.unixpath(setup)))
        return false;
    QStringList commandline{QStringLiteral("cmd"), QStringLiteral("/c"), setup, QStringLiteral("/S")};
    if (!folder.isEmpty())
        commandline.append((QStringLiteral("/D=") + folder).split(QLatin1Char(' ')));
    return prefix.run(commandline) && prefix.waitidle();
}

// The zip's files and the uninstaller in the folder, the only one that an
// Apps entry names, and the entry's commands and icon lead there.
void TestWineInstaller::verifyinstalledin(const QString &folder)
{
    QMap<QString, QByteArray> installed = filesbeneath(prefix.unixpath(folder));
    QVERIFY2(installed.remove(QStringLiteral("uninstall.exe")) == 1, qPrintable(QStringLiteral("no uninstaller in ") + folder));
    QCOMPARE(installed.keys(), zipfiles.keys());
    for (auto file = zipfiles.cbegin(); file != zipfiles.cend(); ++file)
        QVERIFY2(installed.value(file.key()) == file.value(), qPrintable(file.key()));
    QCOMPARE(installedfolders(), QStringList{folder});
    const QMap<QString, QString> entry = prefix.registrykey(QStringLiteral("HKCU\\") + uninstallkey);
    QCOMPARE(entry.value(QStringLiteral("UninstallString")), QLatin1Char('"') + folder + QStringLiteral("\\uninstall.exe\""));
    QCOMPARE(entry.value(QStringLiteral("DisplayIcon")), folder + QStringLiteral("\\tessarine.exe,0"));
    QVERIFY(QFileInfo(prefix.unixpath(installation.shortcut())).isFile());
}

// The visible controls of that class in the window of that caption, by their
// identifiers, with their texts, as wine_windowtexts lists them.
QMap<int, QString> TestWineInstaller::controls(const QString &caption, const QString &type)
{
    QByteArray listed;
    QMap<int, QString> found;
    if (!prefix.run({windowspath(QStringLiteral(WINE_WINDOWTEXTS))}, &listed))
        return found;
    bool inside = false;
    for (QByteArray line : listed.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (fields.first() == QLatin1String("window"))
            inside = fields.size() == 2 && fields[1].trimmed() == caption;   // NSIS ends its captions with a space
        else if (inside && fields.size() == 4 && fields[2] == type)
            found.insert(fields[1].toInt(), QString(fields[3]).replace(QLatin1String("\\n"), QLatin1String("\n")));
    }
    return found;
}

QString TestWineInstaller::quietuninstaller()
{
    return prefix.registrykey(QStringLiteral("HKCU\\") + uninstallkey).value(QStringLiteral("QuietUninstallString"));
}

bool TestWineInstaller::startgame()
{
    game = std::make_unique<WineGame>(prefix);
    // A window has to appear before the game counts as started, since closegame() closes the game
    // through it. Checking isRunning() last catches a game that showed a window and then ended.
    return game->start(installation.programfolder() + QStringLiteral("\\tessarine.exe"), installation.gamefolder() + QStringLiteral("\\play"))
           && waitfor([&] { return !gamewindows(desktop).isEmpty(); }, windowmsecs) && game->isRunning();
}

bool TestWineInstaller::closegame()
{
    const QVector<XWindow> windows = gamewindows(desktop);
    int exitcode = -1;
    if (windows.isEmpty())
        notclosed = QStringLiteral("no window of the game to close");
    else if (!desktop.run(QStringLiteral(E2E_CLOSEWINDOW), {windows.first().id}))
        notclosed = QStringLiteral("the close message could not be sent to ") + windows.first().id;
    else if (!game->waitforexit(&exitcode)) {
        QStringList left;
        for (const XWindow &window : gamewindows(desktop))
            left << window.id + QLatin1Char(' ') + window.title;
        notclosed = QStringLiteral("the game did not end when its window %1 was closed; its windows now: %2")
                        .arg(windows.first().id, left.join(QStringLiteral(", ")));
    }
    else if (exitcode != 0)
        notclosed = QStringLiteral("the game ended with status %1").arg(exitcode);
    else
        notclosed.clear();
    return notclosed.isEmpty();
}

void TestWineInstaller::startinstaller(const QString &language, const QString &program)
{
    QProcessEnvironment environment = prefix.environment();
    if (!language.isEmpty()) {
        environment.insert(QStringLiteral("LANG"), language);
        environment.insert(QStringLiteral("LC_ALL"), language);
    }
    installer.setProcessEnvironment(environment);
    installer.start(QStringLiteral("wine"), {program});
    QVERIFY(installer.waitForStarted());
}

// The installed version and its files are still those given.
void TestWineInstaller::verifyunchanged(const QMap<QString, QByteArray> &files)
{
    QCOMPARE(prefix.registrykey(QStringLiteral("HKCU\\") + uninstallkey).value(QStringLiteral("DisplayVersion")), QStringLiteral(WINE_VERSION));
    QCOMPARE(filesbeneath(prefix.unixpath(installation.programfolder())), files);
    QVERIFY(QFileInfo(prefix.unixpath(installation.shortcut())).isFile());
}

// The installer's one visible window of that title other than notid.
XWindow TestWineInstaller::waitforinstallerwindow(const QString &title, const QString &notid)
{
    XWindow found;
    waitfor([&] {
        const QVector<XWindow> windows = desktop.visiblewindows(title);
        // Going from the question to the wizard, the question alone is refused by its id, both
        // together by the count of two, and the wizard alone is taken. Because found is set afresh
        // in each round, it is invalid if the time runs out.
        found = windows.size() == 1 && windows.first().id != notid ? windows.first() : XWindow();
        return found.isValid();
    }, windowmsecs);
    return found;
}

bool TestWineInstaller::waitforpicture(const QImage &picture, const QString &label)
{
    // A fresh screenshot is taken in each round, so a page that is still being drawn gets another
    // chance until the time is up.
    return waitfor([&] { return shows(desktop.screenshot(label), picture); }, windowmsecs);
}

// The test opens no window of its own and QImage needs no GUI application, so a core application
// is enough.
QTEST_GUILESS_MAIN(TestWineInstaller)
#include "tst_wine_installer.moc"
