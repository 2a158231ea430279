// SPDX-License-Identifier: MIT
// What the game saves at start on every machine, checked in the running
// program: the libraries and faces it has mapped once the start screen was
// shown, a game started and the music plays.
#include "sessiontest.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// The file names of the libraries mapped into process `pid`.
QStringList mappedlibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    const QRegularExpression library(QStringLiteral("/([^/\\s]+\\.so[.0-9]*)$"));
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = library.match(QString::fromLocal8Bit(line));
        if (match.hasMatch() && !names.contains(match.captured(1)))
            names << match.captured(1);
    }
    return names;
}

// The folder of the mapped library `name` in process `pid`.
QString folderof(qint64 pid, const QString &name)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression library(QStringLiteral("\\s(/\\S*)/") + QRegularExpression::escape(name) + QLatin1Char('$'));
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = library.match(QString::fromLocal8Bit(line));
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

QStringList matching(const QStringList &names, const QString &pattern)
{
    return names.filter(QRegularExpression(pattern));
}

// An OpenGL driver and what loads it: Qt's integrations, Mesa's GLX and EGL
// vendors, its DRI and Gallium drivers, their dispatch table and LLVM. The
// small vendor-neutral dispatch libraries (libGL, libGLX, libEGL) are linked
// into Qt's and GStreamer's own libraries and load no driver by themselves.
const QString gldriver = QStringLiteral(
    "^(libqxcb-(glx|egl)-integration|libGLX_mesa|libEGL_mesa|libgallium.*|.*_dri|libglapi|libLLVM.*)\\.so");

// GStreamer's plug-ins that decode MP3, and FFmpeg's libraries.
const QString decoder = QStringLiteral("^(libgstmpg123|libgstlibav|libgst.*dec.*|libav.*)\\.so");

// The plug-ins of the video sinks that take seconds to find they cannot show
// anything under X11.
const QStringList slowvideosinks = {QStringLiteral("libgstkms.so"), QStringLiteral("libgstwaylandsink.so")};

// The plug-in files that the GStreamer registry `path` names.
QStringList registeredplugins(const QString &path)
{
    QFile registry(path);
    if (!registry.open(QIODevice::ReadOnly))
        return {};
    QStringList plugins;
    const QRegularExpression plugin(QStringLiteral("^/.*/libgst[^/]*\\.so$"));
    for (const QByteArray &text : registry.readAll().split('\0')) {
        const QString name = QFile::decodeName(text);
        if (plugin.match(name).hasMatch())
            plugins << name;
    }
    return plugins;
}

// The registries beneath `folder`, as GStreamer names its files.
QStringList registriesin(const QString &folder)
{
    QStringList paths;
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("registry.*.bin")}, QDir::Files))
        paths << file.filePath();
    return paths;
}

// The best time and its title, beside the board.
const QRect besttime(800, 600, 300, 80);

// A fontconfig set-up that is the machine's own but maps "幼圆" to the Chinese
// face itself, so that every text asking for it is drawn in that face
// whatever the game does.
bool writealiasconfig(const QString &path)
{
    return putfile(path, R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <alias binding="strong"><family>幼圆</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
</fontconfig>
)");
}

// The machine's own fontconfig set-up without a face for Chinese, Japanese or
// Korean: a machine with no Chinese font installed.
bool writenochineseconfig(const QString &path)
{
    return putfile(path, R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="lang"><string>zh-cn</string></patelt></pattern>
      <pattern><patelt name="lang"><string>zh-tw</string></patelt></pattern>
      <pattern><patelt name="lang"><string>ja</string></patelt></pattern>
      <pattern><patelt name="lang"><string>ko</string></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)");
}

}

class TestLean : public SessionTest
{
    Q_OBJECT

private slots:
    void init();

    void openglOnlyWhenAsked_data();
    void openglOnlyWhenAsked();
    void musicDecodedByMpg123();
    void slowVideoSinksNotTried();
    void qtMultimediaOnlyInTheMusicModule();
    void gstreamerRegistersTheGamesPluginsAlone_data();
    void gstreamerRegistersTheGamesPluginsAlone();
    void bestTimeDrawnInTheChineseFace();
    void everyTextDrawnFromTheGamesOwnFace();
    void textsDrawnWithNoChineseFaceInstalled();

private:
    void newsession();
    bool startplaying();
    QImage steadylook(const XWindow &window, const QString &label, const QRect &part = QRect());
    QImage besttimeshown();
    QVector<QImage> textwindowsshown();

    QProcessEnvironment asked;  // for the game of each session
};

void TestLean::init()
{
    asked = QProcessEnvironment();
}

// A session whose game gets the variables the test asked for.
void TestLean::newsession()
{
    session = std::make_unique<Session>();
    for (const QString &name : asked.keys())
        session->game.setenvironment(name, asked.value(name));
}

// The start screen shown and a game started, once the music's decoder is loaded.
bool TestLean::startplaying()
{
    newsession();
    if (!session->start() || !session->startgame().isValid())
        return false;
    return waitfor([this] { return !matching(mappedlibraries(session->game.pid()), decoder).isEmpty(); });
}

void TestLean::openglOnlyWhenAsked_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("nothing asked") << QByteArray() << false;
    QTest::newRow("the user asks for GLX") << QByteArray("xcb_glx") << true;
}

void TestLean::openglOnlyWhenAsked()
{
    QFETCH(QByteArray, chosen);
    QFETCH(bool, loaded);
    if (!chosen.isNull())
        asked.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QString::fromLatin1(chosen));
    QVERIFY(startplaying());
    const QStringList drivers = matching(mappedlibraries(session->game.pid()), gldriver);
    QVERIFY2(drivers.isEmpty() != loaded, qPrintable(drivers.join(QLatin1Char(' '))));
}

// Whatever other MP3 decoders the machine has, the light one of GStreamer's
// good plug-ins decodes the music.
void TestLean::musicDecodedByMpg123()
{
    QVERIFY(startplaying());
    const QStringList decoders = matching(mappedlibraries(session->game.pid()), decoder);
    QCOMPARE(decoders, QStringList{QStringLiteral("libgstmpg123.so")});
}

// Qt Multimedia makes a video sink for the music too; where the bad plug-ins
// are installed, it does not try theirs for KMS and Wayland, which hold the
// music back.
void TestLean::slowVideoSinksNotTried()
{
    QVERIFY(startplaying());
    const qint64 pid = session->game.pid();
    const QDir plugins(folderof(pid, QStringLiteral("libgstmpg123.so")));
    QVERIFY(plugins.exists());
    QStringList installed;
    for (const QString &sink : slowvideosinks) {
        if (plugins.exists(sink))
            installed << sink;
    }
    if (installed.isEmpty())
        QSKIP("neither the KMS nor the Wayland video sink is installed");
    const QStringList mapped = mappedlibraries(pid);
    for (const QString &sink : installed)
        QVERIFY2(!mapped.contains(sink), qPrintable(sink));
}

// Qt Multimedia and the sound libraries it brings are linked into the music
// module alone, which the game loads once its start screen is drawn: a game
// whose module is missing plays on in silence and never maps them.
void TestLean::qtMultimediaOnlyInTheMusicModule()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = folder.filePath(QFileInfo(QStringLiteral(E2E_GAME)).fileName());
    QVERIFY(QFile::copy(QStringLiteral(E2E_GAME), program));
    newsession();
    QVERIFY(session->start(program));
    QVERIFY(session->startgame().isValid());
    const QRegularExpression nomusic(QStringLiteral("^No music: "));
    QVERIFY2(waitfor([&] { return !session->game.errorlines().filter(nomusic).isEmpty(); }),
             qPrintable(session->game.errorlines().join(QLatin1Char('\n'))));
    const QStringList multimedia = matching(mappedlibraries(session->game.pid()), QStringLiteral("^(libQt5Multimedia|libpulse|libgst)"));
    QVERIFY2(multimedia.isEmpty(), qPrintable(multimedia.join(QLatin1Char(' '))));
}

void TestLean::gstreamerRegistersTheGamesPluginsAlone_data()
{
    QTest::addColumn<bool>("playerregistry");
    QTest::newRow("the game's own registry") << false;
    QTest::newRow("a registry the player named") << true;
}

// Every plug-in installed would cost the game its place in the registry's
// memory: the registry holds the plug-ins of the game's folder alone, in the
// player's cache folder beside GStreamer's own, which stays as it is. A
// registry the player names is GStreamer's as the player set it up.
void TestLean::gstreamerRegistersTheGamesPluginsAlone()
{
    QFETCH(bool, playerregistry);
    QTemporaryDir cache;
    QVERIFY(cache.isValid());
    const QString playersregistry = cache.filePath(QStringLiteral("mine.bin"));
    asked.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    if (playerregistry)
        asked.insert(QStringLiteral("GST_REGISTRY"), playersregistry);
    QVERIFY(startplaying());

    const QString gamefolder = QFileInfo(QFileInfo(QStringLiteral(E2E_GAME)).canonicalFilePath()).path()
        + QStringLiteral("/gstreamer-1.0");
    const QStringList gamesregistries = registriesin(cache.filePath(QStringLiteral("tessarine/gstreamer-1.0")));
    QCOMPARE(registriesin(cache.filePath(QStringLiteral("gstreamer-1.0"))), QStringList());
    const QStringList plugins = registeredplugins(playerregistry ? playersregistry : gamesregistries.value(0));
    QVERIFY2(!plugins.filter(QStringLiteral("/libgstmpg123.so")).isEmpty(), qPrintable(plugins.join(QLatin1Char(' '))));
    const QStringList ingamefolder = plugins.filter(QRegularExpression(
        QLatin1Char('^') + QRegularExpression::escape(gamefolder) + QStringLiteral("/[^/]+$")));
    if (playerregistry) {
        QCOMPARE(gamesregistries, QStringList());
        QCOMPARE(ingamefolder, QStringList());
    } else {
        QCOMPARE(gamesregistries.size(), 1);
        QCOMPARE(ingamefolder, plugins);
    }
}

// The part of the window (the whole window by default), once two looks agree.
QImage TestLean::steadylook(const XWindow &window, const QString &label, const QRect &part)
{
    QImage last;
    QImage shown;
    waitfor([&] {
        last = shown;
        shown = session->look(window, label).copy(part);
        return !shown.isNull() && shown == last;
    });
    return shown;
}

// The best time of a game started with a record.
QImage TestLean::besttimeshown()
{
    newsession();
    if (!putfile(session->game.recordpath(QStringLiteral("record.txt")), "00:01:07:250") || !session->start())
        return QImage();
    const XWindow scene = session->startgame();
    if (!scene.isValid())
        return QImage();
    const QImage shown = steadylook(scene, QStringLiteral("best time"), besttime);
    session->finish();
    session.reset();
    return shown;
}

// The record's digits and its title are Latin text; like the rest of the play
// scene they are drawn in the Chinese face that stands in for "幼圆", not in
// the machine's default face.
void TestLean::bestTimeDrawnInTheChineseFace()
{
    const QImage shown = besttimeshown();
    QVERIFY(!shown.isNull());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString config = folder.filePath(QStringLiteral("fonts.conf"));
    QVERIFY(writealiasconfig(config));
    asked.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    const QImage inchineseface = besttimeshown();
    QVERIFY(!inchineseface.isNull());
    QVERIFY(shown == inchineseface);
}

// The menus, the play scene, the victory box and the rules window lay out
// their texts before they show, and Qt opens a face for a character as it
// lays it out: the whole Chinese face the game's own was cut from is never
// opened, as none of the game's characters is missing from its own.
void TestLean::everyTextDrawnFromTheGamesOwnFace()
{
    newsession();
    QVERIFY(session->start());
    QVERIFY(session->choosemode(1, 2, Session::Input::mouse));
    const XWindow scene = session->startgame();
    QVERIFY(scene.isValid());
    const QVector<Grid> ways = solutions(session->board(scene));
    QVERIFY(!ways.isEmpty());
    session->clickcells(scene, ways.first());
    QVERIFY(session->waitforvictory());
    QVERIFY(session->closevictory());
    QVERIFY(session->back(scene).isValid());
    QVERIFY(session->opentutorial().isValid());
    const QString mapped = filetext(QStringLiteral("/proc/%1/maps").arg(session->game.pid()));
    QVERIFY(!mapped.isEmpty());
    QVERIFY2(!mapped.contains(QStringLiteral(E2E_FACE_SOURCE)), "the game opened the whole face");
}

// The start screen and the rules window, whole; empty where either did not show.
QVector<QImage> TestLean::textwindowsshown()
{
    newsession();
    QVector<QImage> shown;
    if (session->start()) {
        shown << steadylook(session->waitforwindow(Session::Window::main), QStringLiteral("start screen"));
        const XWindow rules = session->opentutorial();
        if (rules.isValid())
            shown << steadylook(rules, QStringLiteral("rules window"));
    }
    session->finish();
    session.reset();
    return shown;
}

// On a machine without any Chinese font the start screen and the rules window
// look as they do here: their texts need no face but the game's own.
void TestLean::textsDrawnWithNoChineseFaceInstalled()
{
    const QVector<QImage> shown = textwindowsshown();
    QCOMPARE(shown.size(), 2);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString config = folder.filePath(QStringLiteral("fonts.conf"));
    QVERIFY(writenochineseconfig(config));
    asked.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    const QVector<QImage> withoutchinese = textwindowsshown();
    QCOMPARE(withoutchinese.size(), 2);
    QVERIFY2(withoutchinese[0] == shown[0], "the start screen differs");
    QVERIFY2(withoutchinese[1] == shown[1], "the rules window differs");
}

QTEST_GUILESS_MAIN(TestLean)
#include "tst_e2e_lean.moc"

