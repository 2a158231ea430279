// SPDX-License-Identifier: MIT
#include "screen.h"
#include "sessiontest.h"
#include "soundserver.h"
#include "testfiles.h"
#include "testlayout.h"
#include "tutorialpictures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QtTest>

#include <memory>

#include <sys/resource.h>

namespace {

constexpr int backgroundcount = 7;

// The seven background pictures the game is built with, as files.
QVector<QImage> backgroundpictures()
{
    QVector<QImage> pictures;
    const QDir folder(QStringLiteral(E2E_SOURCE_DIR "/resources/pictures"));
    for (const QString &name : folder.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files, QDir::Name))
        pictures.append(QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return pictures;
}

// Which of the pictures shows in the widget-free region of a window; -1 for none.
int backgroundshown(const QImage &window, const QVector<QImage> &pictures)
{
    const QImage shown = window.copy(TestLayout::plainbackground);
    for (int index = 0; index < pictures.size(); ++index)
        if (Screen::difference(shown, pictures[index].copy(TestLayout::plainbackground)) == 0)
            return index;
    return -1;
}

struct TutorialPicture
{
    QImage picture;     // as the file in the sources holds it
    QRect shown;        // where the tutorial shows it
};

const char *const tutorialfiles[] = {TUTORIAL_PICTURES};

QVector<TutorialPicture> tutorialpictures()
{
    const QPoint positions[] = {TestLayout::beforepicture, TestLayout::afterpicture, TestLayout::decoration};
    QVector<TutorialPicture> result;
    for (int index = 0; index < 3; ++index) {
        const QImage image = QImage(QStringLiteral(E2E_SOURCE_DIR "/resources/tutorial/") + QString::fromUtf8(tutorialfiles[index]))
                                 .convertToFormat(QImage::Format_ARGB32);
        result.append({image, QRect(positions[index], image.size())});
    }
    return result;
}

QStringList configuredtracks()
{
    QStringList tracks;
    for (const QString &track : QStringLiteral(E2E_TRACKS).split(QLatin1Char('|')))
        tracks.append(QFileInfo(track).canonicalFilePath());
    return tracks;
}

// The sound button stands below the menu bar and the tool bar; it is the first
// run of a button's height, down its middle column, that is not background.
QRect soundbutton(const QImage &main, const QImage &background)
{
    const int side = TestLayout::soundbuttonside;
    const int x = TestLayout::soundbuttonx + side / 2;
    int run = 0;
    for (int y = 0; y < main.height(); ++y) {
        run = main.pixel(x, y) == background.pixel(x, y) ? 0 : run + 1;
        if (run == side)
            return QRect(TestLayout::soundbuttonx, y - side + 1, side, side);
    }
    return QRect();
}

// What the game sends to a sound server, by default the test's own: music,
// or nothing at all.
bool streamplays(qint64 pid, const QProcessEnvironment &server)
{
    for (const SoundServer::Stream &stream : SoundServer::streams(server))
        if (stream.pid == pid && !stream.corked)
            return true;
    return false;
}

constexpr int listenms = 300;

bool heard(qint64 pid, const QProcessEnvironment &server = QProcessEnvironment::systemEnvironment())
{
    return waitfor([&] { return streamplays(pid, server) && SoundServer::audible(listenms, server); }, 30000);
}

bool hushed(qint64 pid)
{
    const QProcessEnvironment server = QProcessEnvironment::systemEnvironment();
    return waitfor([&] { return !streamplays(pid, server) || !SoundServer::audible(listenms, server); }, 30000);
}

enum class Blocking { neveranswers, stallswhileplaying };

}

Q_DECLARE_METATYPE(Blocking)

class TestMedia : public SessionTest
{
    Q_OBJECT

private slots:
    void init();

    void backgroundButtonStepsThroughARingOfSeven();
    void sceneAndTutorialOpenWithTheMainBackground();
    void tutorialShowsThePicturesOfTheGameFolder();
    void tutorialWithoutPicturesShowsTheCompiledInCopies();
    void musicButtonMovesToTheNextTrack();
    void soundButtonShowsWhetherTheMusicIsOff();
    void gameStaysPlayableWhenTheSoundSystemBlocks_data();
    void gameStaysPlayableWhenTheSoundSystemBlocks();
    void firstStartAnswersAClickDuringThePluginScan();
    void gamePlaysUnderAFileSizeLimit();
    void gamePlaysOrSaysWhyUnderLowLimits_data();
    void gamePlaysOrSaysWhyUnderLowLimits();
};

void TestMedia::init()
{
    session = std::make_unique<Session>();
}

void TestMedia::backgroundButtonStepsThroughARingOfSeven()
{
    QVERIFY(session->start());
    const QVector<QImage> pictures = backgroundpictures();
    QCOMPARE(pictures.size(), backgroundcount);
    const XWindow main = session->waitforwindow(Session::Window::main);
    int shown = backgroundshown(session->look(main, QStringLiteral("first")), pictures);
    QVERIFY2(shown >= 0, "the start screen shows none of the pictures");
    const int first = shown;
    QVector<int> seen{first};
    for (int click = 1; click <= backgroundcount; ++click) {
        session->pressbutton(main, Layout::backgroundbutton);
        const int before = shown;
        QVERIFY2(waitfor([&] {
                     shown = backgroundshown(session->look(main, QStringLiteral("next")), pictures);
                     return shown >= 0 && shown != before;
                 }),
                 qPrintable(QStringLiteral("click %1 shows no other picture").arg(click)));
        if (click < backgroundcount) {
            QVERIFY2(!seen.contains(shown), qPrintable(QStringLiteral("picture %1 again after %2 clicks").arg(shown).arg(click)));
            seen.append(shown);
        }
    }
    QCOMPARE(shown, first);
}

void TestMedia::sceneAndTutorialOpenWithTheMainBackground()
{
    QVERIFY(session->start());
    const QVector<QImage> pictures = backgroundpictures();
    XWindow main = session->waitforwindow(Session::Window::main);
    for (int step = 0; step < backgroundcount; ++step) {
        const int mainpicture = backgroundshown(session->look(main, QStringLiteral("main")), pictures);
        QVERIFY(mainpicture >= 0);
        const XWindow scene = session->startgame();
        QVERIFY(scene.isValid());
        QCOMPARE(backgroundshown(session->look(scene, QStringLiteral("scene")), pictures), mainpicture);
        QVERIFY(session->back(scene).isValid());
        const XWindow tutorial = session->opentutorial();
        QVERIFY(tutorial.isValid());
        QCOMPARE(backgroundshown(session->look(tutorial, QStringLiteral("tutorial")), pictures), mainpicture);
        main = session->back(tutorial);
        QVERIFY(main.isValid());
        session->pressbutton(main, Layout::backgroundbutton);
        QVERIFY(waitfor([&] {
            const int shown = backgroundshown(session->look(main, QStringLiteral("switched")), pictures);
            return shown >= 0 && shown != mainpicture;
        }));
    }
}

// The game folder holds pictures of the player's own, here the shipped ones
// in inverted colours: they are shown, not the copies compiled into the game.
void TestMedia::tutorialShowsThePicturesOfTheGameFolder()
{
    QVector<TutorialPicture> pictures = tutorialpictures();
    const QDir folder(session->game.picturefolder());
    for (int index = 0; index < pictures.size(); ++index) {
        pictures[index].picture.invertPixels();
        const QString name = QString::fromUtf8(tutorialfiles[index]);
        QVERIFY(QFile::remove(folder.filePath(name)));
        QVERIFY(pictures[index].picture.save(folder.filePath(name), "PNG"));
    }
    QVERIFY(session->start());
    const XWindow tutorial = session->opentutorial();
    QVERIFY(tutorial.isValid());
    const QImage shown = session->look(tutorial, QStringLiteral("tutorial"));
    const QVector<TutorialPicture> shipped = tutorialpictures();
    for (int index = 0; index < pictures.size(); ++index) {
        const TutorialPicture &picture = pictures[index];
        QCOMPARE(Screen::difference(shown.copy(picture.shown), picture.picture, picture.picture), 0);
        QVERIFY(Screen::difference(shown.copy(picture.shown), shipped[index].picture, shipped[index].picture) > 100);
    }
}

// Without the game folder's pictures the tutorial shows the copies compiled
// into the game: the shipped pictures.
void TestMedia::tutorialWithoutPicturesShowsTheCompiledInCopies()
{
    QVERIFY(QDir(session->game.picturefolder()).removeRecursively());
    QVERIFY(session->start());
    const XWindow tutorial = session->opentutorial();
    QVERIFY(tutorial.isValid());
    const QImage shown = session->look(tutorial, QStringLiteral("tutorial"));
    const QVector<TutorialPicture> pictures = tutorialpictures();
    for (const TutorialPicture &picture : pictures) {
        QVERIFY(!picture.picture.isNull());
        QCOMPARE(Screen::difference(shown.copy(picture.shown), picture.picture, picture.picture), 0);
    }

    // The first picture marks the square to click with a blue dot.
    const QImage before = shown.copy(pictures.first().shown);
    int blue = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QRgb pixel = before.pixel(x, y);
            blue += qBlue(pixel) > 150 && qRed(pixel) < 100 && qGreen(pixel) < 150;
        }
    QVERIFY2(blue > 100, qPrintable(QString::number(blue)));
    QVERIFY(session->game.isRunning());
}

void TestMedia::musicButtonMovesToTheNextTrack()
{
    QVERIFY(session->start());
    const QStringList tracks = configuredtracks();
    QCOMPARE(tracks.size(), 6);
    QStringList held;
    const auto holdsonly = [&](const QString &track) {
        return waitfor([&] {
            held.clear();
            for (const QString &file : session->game.openfiles())
                if (tracks.contains(file))
                    held.append(file);
            return held == QStringList{track};
        });
    };
    QVERIFY2(holdsonly(tracks[0]), qPrintable(held.join(QLatin1Char(' '))));
    QVERIFY2(heard(session->game.pid()), "the first track is not heard");
    const XWindow main = session->waitforwindow(Session::Window::main);
    for (int click = 1; click <= tracks.size(); ++click) {
        session->pressbutton(main, Layout::musicbutton);
        const QString expected = tracks[click % tracks.size()];
        QVERIFY2(holdsonly(expected), qPrintable(QStringLiteral("after %1 clicks: %2").arg(click).arg(held.join(QLatin1Char(' ')))));
        QVERIFY2(heard(session->game.pid()), qPrintable(QStringLiteral("after %1 clicks the track is not heard").arg(click)));
    }
}

// The button's picture turns to "off" and back, and the music with it; the
// music button always turns the sound back on.
void TestMedia::soundButtonShowsWhetherTheMusicIsOff()
{
    QVERIFY(session->start());
    const QVector<QImage> pictures = backgroundpictures();
    const XWindow main = session->waitforwindow(Session::Window::main);
    const QImage start = session->look(main, QStringLiteral("start"));
    const int background = backgroundshown(start, pictures);
    QVERIFY(background >= 0);
    const QRect button = soundbutton(start, pictures[background]);
    QVERIFY2(button.isValid(), "no sound button below the tool bar");
    const QImage on = start.copy(button);
    const auto buttonshows = [&](const QImage &picture) {
        return waitfor([&] { return Screen::difference(session->look(main, QStringLiteral("sound")).copy(button), picture) == 0; });
    };

    const qint64 pid = session->game.pid();
    QVERIFY2(heard(pid), "no music at the start");
    session->pressbutton(main, button);
    QImage off;
    QVERIFY(waitfor([&] {
        off = session->look(main, QStringLiteral("off")).copy(button);
        return Screen::difference(off, on) > 0;
    }));
    QVERIFY2(hushed(pid), "music with the sound off");
    session->pressbutton(main, button);
    QVERIFY(buttonshows(on));
    QVERIFY2(heard(pid), "no music with the sound back on");
    session->pressbutton(main, button);
    QVERIFY(buttonshows(off));
    QVERIFY2(hushed(pid), "music with the sound off again");
    session->pressbutton(main, Layout::musicbutton);
    QVERIFY(buttonshows(on));
    QVERIFY2(heard(pid), "no music after the music button");
}

void TestMedia::gameStaysPlayableWhenTheSoundSystemBlocks_data()
{
    QTest::addColumn<Blocking>("blocking");
    QTest::newRow("a server that accepts and never answers") << Blocking::neveranswers;
    QTest::newRow("a server that stalls while the music plays") << Blocking::stallswhileplaying;
}

// Whatever the sound server does, the windows answer at once, and closing
// the game is not held by it.
void TestMedia::gameStaysPlayableWhenTheSoundSystemBlocks()
{
    QFETCH(Blocking, blocking);
    QTemporaryDir folder;
    QLocalServer mute;      // its connections wait in the backlog, unanswered
    SoundServer own;
    if (blocking == Blocking::neveranswers) {
        QVERIFY(mute.listen(QDir(folder.path()).filePath(QStringLiteral("native"))));
        session->game.setenvironment(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + mute.fullServerName());
    } else {
        QVERIFY2(own.isRunning(), qPrintable(own.log()));
        const QProcessEnvironment client = own.clientvariables();
        for (const QString &name : client.keys())
            session->game.setenvironment(name, client.value(name));
    }
    QVERIFY(session->start());
    XWindow main = session->waitforwindow(Session::Window::main);
    QVERIFY(main.isValid());
    if (blocking == Blocking::stallswhileplaying) {
        QVERIFY2(heard(session->game.pid(), own.clientenvironment()), "no music before the server stalls");
        own.stall();
    }

    // The music buttons hand their calls to the stuck music thread.
    const QVector<QImage> pictures = backgroundpictures();
    const QImage start = session->look(main, QStringLiteral("start"));
    const int background = backgroundshown(start, pictures);
    QVERIFY(background >= 0);
    const QRect loudspeaker = soundbutton(start, pictures[background]);
    QVERIFY2(loudspeaker.isValid(), "no sound button below the tool bar");
    session->pressbutton(main, Layout::musicbutton);
    session->pressbutton(main, loudspeaker);
    const XWindow scene = session->startgame();
    QVERIFY2(scene.isValid(), "the start button is not answered");
    const Grid before = session->board(scene);
    Grid click(before.size());
    click.set(0, 0, true);
    session->clickcells(scene, click);
    QVERIFY2(session->waitforboard(scene, before ^ Grid::click(before.size(), 0, 0)), "a click on a square is not answered");
    main = session->back(scene);
    QVERIFY2(main.isValid(), "the back button is not answered");
    session->pressbutton(main, Layout::musicbutton);

    QVERIFY(session->close(main));
    QElapsedTimer closing;
    closing.start();
    int exitcode = -1;
    QVERIFY2(session->game.waitforexit(&exitcode), "the game goes on, or crashed");
    // The music thread's teardown and the rest of a close (docs/testing.md).
    QVERIFY2(closing.elapsed() < 2000, qPrintable(QStringLiteral("the game took %1 ms to end").arg(closing.elapsed())));
    QCOMPARE(exitcode, 0);
}

// On a first start GStreamer scans its plug-ins (here into a registry file
// of the test's own) with its plug-in scanner, which the test holds back
// until the play scene is there: however long the scan takes on a player's
// machine, a click on the start button as the window appears is answered
// before it is done. The held-back scanner ends with the game that started
// it, when the test fails too.
void TestMedia::firstStartAnswersAClickDuringThePluginScan()
{
    QTemporaryDir cache;
    const QDir folder(cache.path());
    const QString registry = folder.filePath(QStringLiteral("registry.bin"));
    const QString release = folder.filePath(QStringLiteral("scan"));
    const QString scanner = folder.filePath(QStringLiteral("scanner"));
    QVERIFY(putfile(scanner, QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ]; do kill -0 $PPID 2>/dev/null || exit 1; sleep 0.02; done\n"
                                            "exec '%2' \"$@\"\n")
                                 .arg(release, QStringLiteral(E2E_PLUGIN_SCANNER)).toUtf8()));
    QVERIFY(QFile::setPermissions(scanner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    session->game.setenvironment(QStringLiteral("GST_REGISTRY"), registry);
    session->game.setenvironment(QStringLiteral("GST_PLUGIN_SCANNER"), scanner);
    session->game.setenvironment(QStringLiteral("GST_PLUGIN_SCANNER_1_0"), scanner);
    QVERIFY(session->start());
    const XWindow main = session->waitforwindow(Session::Window::main);
    QVERIFY(main.isValid());
    session->pressbutton(main, Layout::startbutton);
    const XWindow scene = session->waitforwindow(Session::Window::scene);
    const bool scanning = !QFileInfo::exists(registry);
    QFile(release).open(QIODevice::WriteOnly);
    QVERIFY2(scene.isValid(), "the start button is not answered while the plug-ins are scanned");
    QVERIFY2(scanning, "the plug-ins were scanned before the scanner was let go");
    QVERIFY2(waitfor([&] { return QFileInfo::exists(registry); }, 60000), "GStreamer scanned no plug-ins");
}

// A shell's `ulimit -f 1024`: no file of the game may grow past 1 MiB, where
// the sound library's pool of shared memory alone is 64 MiB. The test's sound
// server tells its clients to share no memory; a player's sound client does.
void TestMedia::gamePlaysUnderAFileSizeLimit()
{
    QTemporaryDir folder;
    const QString sharing = QDir(folder.path()).filePath(QStringLiteral("client.conf"));
    QVERIFY(putfile(sharing, "autospawn = no\nenable-shm = yes\n"));
    session->game.setenvironment(QStringLiteral("PULSE_CLIENTCONFIG"), sharing);
    rlimit unlimited{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &unlimited) == 0);
    rlimit limited = unlimited;
    limited.rlim_cur = std::min<rlim_t>(unlimited.rlim_max, 1024 * 1024);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
    const bool started = session->start();
    setrlimit(RLIMIT_FSIZE, &unlimited);
    QVERIFY2(started, "the game did not show its window under the limit");
    QVERIFY2(heard(session->game.pid()), session->game.isRunning() ? "the game plays no music under the limit" : "the game ended under the limit");
    const XWindow scene = session->startgame();
    QVERIFY2(scene.isValid(), "the start button is not answered under the limit");
    QVERIFY2(session->game.isRunning(), "the game ended under the limit");
}

void TestMedia::gamePlaysOrSaysWhyUnderLowLimits_data()
{
    QTest::addColumn<QString>("limit");     // as a shell's ulimit sets it
    QTest::addColumn<QString>("said");      // the line the game writes first, empty for none
    QTest::addColumn<bool>("plays");
    QTest::addColumn<bool>("music");
    QTest::newRow("16 open files") << "-n 16" << "tessarine: the game needs 64 open files, and ulimit -n allows 16" << false << false;
    QTest::newRow("64 open files") << "-n 64" << "" << true << true;
    QTest::newRow("300 MB of address space") << "-v 292969"
                                             << "No music: the address space is limited to 286 MiB (ulimit -v), and the music needs 512 MiB" << true << false;
    QTest::newRow("600 MB of address space") << "-v 600000" << "" << true << true;
    QTest::newRow("1.2 GB of address space") << "-v 1200000" << "" << true << true;
}

// A shell's ulimit on open files or on the address space: the game either
// plays, or says why in one line and ends with status 1; short of room for
// the music it plays without, and says so.
void TestMedia::gamePlaysOrSaysWhyUnderLowLimits()
{
    QFETCH(QString, limit);
    QFETCH(QString, said);
    QFETCH(bool, plays);
    QFETCH(bool, music);
    QTemporaryDir folder;
    const QString limited = QDir(folder.path()).filePath(QStringLiteral("limited"));
    QVERIFY(putfile(limited, QStringLiteral("#!/bin/sh\nulimit %1 || exit 99\nexec '%2'\n").arg(limit, QStringLiteral(E2E_GAME)).toUtf8()));
    QVERIFY(QFile::setPermissions(limited, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool started = session->start(limited);
    if (!plays) {
        int exitcode = -1;
        QVERIFY2(session->game.waitforexit(&exitcode), "the game goes on, or crashed");
        QCOMPARE(exitcode, 1);
        QCOMPARE(session->game.errorlines(), QStringList{said});
        return;
    }
    QVERIFY2(started, session->game.isRunning() ? "the game shows no window" : "the game ended");
    if (music)
        QVERIFY2(heard(session->game.pid()), session->game.isRunning() ? "the game plays no music" : "the game ended");
    const XWindow scene = session->startgame();
    QVERIFY2(scene.isValid(), "the start button is not answered");
    QVERIFY2(session->game.isRunning(), "the game ended");
    const QStringList lines = session->game.errorlines();
    QVERIFY2(said.isEmpty() || lines.contains(said), qPrintable(lines.join(QLatin1Char('\n'))));
    if (!music)
        QVERIFY2(hushed(session->game.pid()), "music where the game said there is none");
}

QTEST_GUILESS_MAIN(TestMedia)
#include "tst_e2e_media.moc"
