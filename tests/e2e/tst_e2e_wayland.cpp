// SPDX-License-Identifier: MIT
// The real game on a real Wayland compositor, sway on its headless back end,
// as the sessions of GNOME, KDE Plasma and the wlroots desktops start it: with
// and without XWayland's DISPLAY, at the output scales desktops use, on a
// small output, and a whole game played with the keyboard alone and one with
// the pointer alone, through a virtual keyboard and pointer on the
// compositor's seat. Qt chooses its platform itself, from the session.
#include "accessibilitybus.h"
#include "compositor.h"
#include "desktop.h"
#include "expectedmessages.h"
#include "game.h"
#include "grid.h"
#include "layout.h"
#include "screen.h"
#include "screenreaderclient.h"
#include "soundserver.h"

#include <QtTest>

#include <memory>

namespace {

constexpr quint32 keytab = 0xff09;
constexpr quint32 keyreturn = 0xff0d;
constexpr quint32 keyescape = 0xff1b;
constexpr quint32 keyleft = 0xff51;
constexpr quint32 keyright = 0xff53;
constexpr quint32 keydown = 0xff54;
constexpr quint32 keyf10 = 0xffc7;
constexpr quint32 keyspace = 0x20;

const QSize largemode(1920, 1200);
// Where the 游戏 menu and its submenus drop down, beside the sound button.
const QRect menuplace(88, 44, 30, 40);
const QRect submenuplace(140, 70, 90, 35);

}

class TestE2eWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void eachSessionMapsANativeWindow_data();
    void eachSessionMapsANativeWindow();
    void windowsAtTheOutputsScale_data();
    void windowsAtTheOutputsScale();
    void atScaleOneAsQtDrawsIt();
    void wholeGameWithThePointer();
    void wholeGameWithTheKeyboard();
    void musicRulesAndClosing();
    void wholeGameThroughTheAccessibilityBus();

private:
    bool start(QSize mode, qreal scale, bool xwayland, const QString &desktop = QStringLiteral("sway"));
    QString startfailure;   // what the last start() could not start, and why
    WaylandWindow waitforwindow(const QString &title, qint64 other = 0);
    QVector<WaylandWindow> gamewindows();
    bool placed(const WaylandWindow &window);   // whether it is still on the output
    QImage look(const WaylandWindow &window, const QString &label);
    Grid board(const WaylandWindow &scene);
    bool waitforchange(const WaylandWindow &window, const QImage &before, const QRect &place, const QString &label);
    bool waitforring(const WaylandWindow &window, const QRect &control, const QString &label);
    bool press(quint32 keysym) { return compositor->key(keysym); }
    QString nowindow();

    std::unique_ptr<Compositor> compositor;
    std::unique_ptr<Game> game;
};

void TestE2eWayland::initTestCase()
{
    ExpectedMessages::failonothers();
}

// Keeps what shows a failure, then ends the game before its compositor.
void TestE2eWayland::cleanup()
{
    if (compositor && QTest::currentTestFailed()) {
        const QString folder = QStringLiteral(E2E_FAILURE_DIR "/%1-%2").arg(QString::fromLatin1(QTest::currentTestFunction()),
                                                                           QString::fromLatin1(QTest::currentDataTag()));
        compositor->savescreenshots(folder);
        QFile trace(folder + QStringLiteral("/game.txt"));
        if (game && trace.open(QIODevice::WriteOnly))
            trace.write(game->errorlines().join(QLatin1Char('\n')).toUtf8() + "\n" + compositor->log().toUtf8());
    }
    game.reset();
    compositor.reset();
}

bool TestE2eWayland::start(QSize mode, qreal scale, bool xwayland, const QString &desktop)
{
    compositor = std::make_unique<Compositor>(mode, scale, xwayland);
    if (!compositor->isRunning()) {
        startfailure = QStringLiteral("no compositor: ") + compositor->whynot();
        return false;
    }
    Compositor *const on = compositor.get();
    game = std::make_unique<Game>([on, desktop] { return on->environment(desktop); });
    startfailure = QStringLiteral("the game did not start");
    return game->start();
}

QVector<WaylandWindow> TestE2eWayland::gamewindows()
{
    return compositor->windows();
}

// A window on the output with the title, other than `other`, once there is
// one in its frame and at its place.
WaylandWindow TestE2eWayland::waitforwindow(const QString &title, qint64 other)
{
    WaylandWindow found;
    waitfor([&] {
        if (!game->isRunning())
            return true;
        for (const WaylandWindow &window : gamewindows()) {
            if (window.title == title && window.id != other && window.decorated) {
                found = window;
                return true;
            }
        }
        return false;
    });
    return found;
}

// Why no window came: the game still runs without one, or it ended.
QString TestE2eWayland::nowindow()
{
    if (game->isRunning())
        return QStringLiteral("no window");
    int status = 0;
    const QString ending = game->waitforexit(&status) ? QStringLiteral("with status %1").arg(status) : QStringLiteral("by a crash");
    return QStringLiteral("the game ended %1 before its window: %2").arg(ending, game->errorlines().join(QLatin1Char('\n')).right(400));
}

bool TestE2eWayland::placed(const WaylandWindow &window)
{
    const QVector<WaylandWindow> windows = gamewindows();
    return std::any_of(windows.begin(), windows.end(), [&](const WaylandWindow &seen) { return seen.id == window.id; });
}

QImage TestE2eWayland::look(const WaylandWindow &window, const QString &label)
{
    return compositor->look(window, GameLook::windowsize, label);
}

// The board once two screenshots in a row show the same whole board.
Grid TestE2eWayland::board(const WaylandWindow &scene)
{
    Grid previous;
    Grid seen;
    if (!compositor->movepointeraway())
        return seen;
    waitfor([&] {
        previous = seen;
        seen = Screen::readboard(look(scene, QStringLiteral("board")));
        return seen.size() > 0 && seen == previous;
    });
    return seen == previous ? seen : Grid();
}

bool TestE2eWayland::waitforchange(const WaylandWindow &window, const QImage &before, const QRect &place, const QString &label)
{
    return waitfor([&] { return Screen::difference(look(window, label).copy(place), before.copy(place)) > 64; });
}

bool TestE2eWayland::waitforring(const WaylandWindow &window, const QRect &control, const QString &label)
{
    return waitfor([&] { return Screen::focusringat(look(window, label), control); });
}

void TestE2eWayland::eachSessionMapsANativeWindow_data()
{
    QTest::addColumn<QString>("desktop");   // XDG_CURRENT_DESKTOP
    QTest::addColumn<bool>("xwayland");
    for (const char *desktop : {"GNOME", "KDE", "sway"}) {
        QTest::addRow("%s", desktop) << QString::fromLatin1(desktop) << false;
        QTest::addRow("%s with XWayland", desktop) << QString::fromLatin1(desktop) << true;
    }
}

void TestE2eWayland::eachSessionMapsANativeWindow()
{
    QFETCH(QString, desktop);
    QFETCH(bool, xwayland);
    QVERIFY2(start(largemode, 1, xwayland, desktop), qPrintable(startfailure));
    const WaylandWindow main = waitforwindow(Layout::gametitle);
    QVERIFY2(main.isValid(), qPrintable(nowindow()));
    QCOMPARE(main.shell, QStringLiteral("xdg_shell"));
    QCOMPARE(main.client.size(), GameLook::windowsize);
    QVERIFY(game->isRunning());
    // Drawn: the start button's text is on its background.
    QVERIFY(waitfor([&] { return Screen::difference(look(main, QStringLiteral("drawn")).copy(Layout::startbutton),
                                                    QImage(Layout::startbutton.size(), QImage::Format_RGB32)) > 0; }));
}

void TestE2eWayland::windowsAtTheOutputsScale_data()
{
    QTest::addColumn<QSize>("mode");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("xftdpi");    // on XWayland; 0: no XWayland
    QTest::addColumn<QSize>("client");  // the window's size in the output's logical pixels
    QTest::newRow("scale 2") << QSize(3840, 2400) << 2.0 << 0 << GameLook::windowsize;
    QTest::newRow("scale 1.5") << QSize(2880, 1800) << 1.5 << 0 << GameLook::windowsize;
    QTest::newRow("scale 2, XWayland at 192 dpi") << QSize(3840, 2400) << 2.0 << 192 << GameLook::windowsize;
    QTest::newRow("scale 1.5, XWayland at 192 dpi") << QSize(2880, 1800) << 1.5 << 192 << GameLook::windowsize;
    // 768 less a frame of 48 holds 0.8 of 900.
    QTest::newRow("1366 x 768") << QSize(1366, 768) << 1.0 << 0 << GameLook::windowsize * 0.8;
    QTest::newRow("1366 x 768, XWayland at 192 dpi") << QSize(1366, 768) << 1.0 << 192 << GameLook::windowsize * 0.8;
}

void TestE2eWayland::windowsAtTheOutputsScale()
{
    QFETCH(QSize, mode);
    QFETCH(qreal, scale);
    QFETCH(int, xftdpi);
    QFETCH(QSize, client);
    compositor = std::make_unique<Compositor>(mode, scale, xftdpi > 0);
    QVERIFY2(compositor->isRunning(), qPrintable(compositor->whynot()));
    if (xftdpi > 0)
        QVERIFY(compositor->setxftdpi(xftdpi));
    Compositor *const on = compositor.get();
    game = std::make_unique<Game>([on] { return on->environment(QStringLiteral("GNOME")); });
    QVERIFY(game->start());
    const WaylandWindow main = waitforwindow(Layout::gametitle);
    QVERIFY(main.isValid());
    QCOMPARE(main.client.size(), client);
    const QRect output(QPoint(0, 0), mode / scale);
    QVERIFY2(output.contains(main.client), qPrintable(QStringLiteral("at %1, %2").arg(main.client.x()).arg(main.client.y())));
    // Drawn whole at its scale: the board of the scene comes out of the
    // screenshot, in the output's own pixels, as on a screen at scale 1.
    QVERIFY(compositor->click(main, GameLook::windowsize, Layout::startbutton.center()));
    const WaylandWindow scene = waitforwindow(Layout::gametitle, main.id);
    QVERIFY(scene.isValid());
    QCOMPARE(scene.client.size(), client);
    QVERIFY(board(scene).size() > 0);
}

// At scale 1 the game's fitting leaves the start screen pixel for pixel as
// Qt draws it without the game's fitting.
void TestE2eWayland::atScaleOneAsQtDrawsIt()
{
    QVERIFY2(start(largemode, 1, true), qPrintable(startfailure));
    WaylandWindow main = waitforwindow(Layout::gametitle);
    QVERIFY(main.isValid());
    QVERIFY(compositor->movepointeraway());
    const QImage fitted = look(main, QStringLiteral("game"));
    game.reset();
    QVERIFY(waitfor([this] { return gamewindows().isEmpty(); }));
    Compositor *const on = compositor.get();
    game = std::make_unique<Game>([on] { return on->environment(QStringLiteral("sway")); });
    QVERIFY(game->start(QStringLiteral(E2E_PLAINGAME)));
    main = waitforwindow(Layout::gametitle);
    QVERIFY(main.isValid());
    QImage plain;
    if (!waitfor([&] { plain = look(main, QStringLiteral("plain")); return Screen::difference(fitted, plain) == 0; })) {
        fitted.save(QStringLiteral(E2E_FAILURE_DIR "/atScaleOneAsQtDrawsIt-game.png"));
        QCOMPARE(Screen::difference(fitted, plain), 0);
    }
}

void TestE2eWayland::wholeGameWithThePointer()
{
    QVERIFY2(start(QSize(2880, 1800), 1.5, true), qPrintable(startfailure));
    const WaylandWindow main = waitforwindow(Layout::gametitle);
    QVERIFY(main.isValid());
    QVERIFY(compositor->click(main, GameLook::windowsize, Layout::startbutton.center()));
    const WaylandWindow scene = waitforwindow(Layout::gametitle, main.id);
    QVERIFY(scene.isValid());
    const Grid black = board(scene);
    QVERIFY(black.size() > 0);
    const QVector<Grid> ways = solutions(black);
    QVERIFY(!ways.isEmpty());
    for (const QPoint &square : ways.first().squares())
        QVERIFY(compositor->click(scene, GameLook::windowsize, Layout::cell(square.x(), square.y()).center()));
    const WaylandWindow box = waitforwindow(Layout::victorytitle);
    QVERIFY2(box.isValid(), "no victory box");
    QVERIFY(press(keyreturn));
    QVERIFY(waitforwindow(Layout::gametitle).id == scene.id);
    QCOMPARE(board(scene).count(), 0);
    QVERIFY(compositor->click(scene, GameLook::windowsize, Layout::backbutton.center()));
    QVERIFY(waitfor([&] { return !placed(scene); }));
    QVERIFY(waitforwindow(Layout::gametitle, scene.id).isValid());
}

// F10 and the arrows choose the mode, Tab reaches 开始游戏, the arrows walk
// the board and Space presses, Return closes the victory box and Escape goes back.
void TestE2eWayland::wholeGameWithTheKeyboard()
{
    QVERIFY2(start(largemode, 1, true, QStringLiteral("KDE")), qPrintable(startfailure));
    const WaylandWindow main = waitforwindow(Layout::gametitle);
    QVERIFY(main.isValid());
    const int chosen = game->tracecount(QStringLiteral("k"));
    // The 游戏 menu, then its 中, then 中阶: a board of 6.
    QImage shown = look(main, QStringLiteral("before-menu"));
    QVERIFY(press(keyf10));
    QVERIFY2(waitforchange(main, shown, menuplace, QStringLiteral("menu")), "F10 opened no menu");
    shown = look(main, QStringLiteral("menu"));
    QVERIFY(press(keydown) && press(keydown) && press(keyright));
    QVERIFY2(waitforchange(main, shown, submenuplace, QStringLiteral("submenu")), "no submenu");
    QVERIFY(press(keydown) && press(keyreturn));
    QVERIFY(game->waitfortrace(QStringLiteral("k"), chosen + 1));

    bool onstart = false;
    for (int tab = 0; tab < 6 && !onstart; ++tab) {
        QVERIFY(press(keytab));
        onstart = waitfor([&] { return Screen::focusringat(look(main, QStringLiteral("tab")), Layout::startbutton); }, 1500);
    }
    QVERIFY2(onstart, "Tab never showed the focus on 开始游戏");
    QVERIFY(press(keyspace));
    const WaylandWindow scene = waitforwindow(Layout::gametitle, main.id);
    QVERIFY(scene.isValid());
    QVERIFY2(waitforring(scene, Layout::cell(0, 0), QStringLiteral("board")), "the focus is not on the board");
    const Grid black = board(scene);
    QCOMPARE(black.size(), 6);
    const QVector<Grid> ways = solutions(black);
    QVERIFY(!ways.isEmpty());
    const QHash<Qt::Key, quint32> keysyms{{Qt::Key_Right, keyright}, {Qt::Key_Left, keyleft}, {Qt::Key_Down, keydown}, {Qt::Key_Space, keyspace}};
    const KeyboardClicks play = keyboardclicks(ways.first());
    for (Qt::Key key : play.keys)
        QVERIFY(press(keysyms.value(key)));
    QVERIFY2(waitforwindow(Layout::victorytitle).isValid(), "no victory box");
    QVERIFY(press(keyreturn));
    QVERIFY(waitforwindow(Layout::gametitle).id == scene.id);
    QVERIFY2(waitforring(scene, Layout::cell(play.end.x(), play.end.y()), QStringLiteral("won")), "the focus did not come back to the board");
    QVERIFY(press(keyescape));
    QVERIFY(waitfor([&] { return !placed(scene); }));
    const WaylandWindow back = waitforwindow(Layout::gametitle, scene.id);
    QVERIFY(back.isValid());
    QVERIFY2(waitforring(back, Layout::startbutton, QStringLiteral("back")), "the focus did not come back to 开始游戏");
}

// The music plays, the rules window opens and goes back, and closing the
// start screen as the compositor closes a window ends the game.
void TestE2eWayland::musicRulesAndClosing()
{
    QVERIFY2(start(largemode, 1, false, QStringLiteral("KDE")), qPrintable(startfailure));
    const WaylandWindow main = waitforwindow(Layout::gametitle);
    QVERIFY(main.isValid());
    const auto playing = [this] {
        const QVector<SoundServer::Stream> streams = SoundServer::streams();
        return std::any_of(streams.begin(), streams.end(),
                           [this](const SoundServer::Stream &stream) { return stream.pid == game->pid() && !stream.corked; });
    };
    QVERIFY2(waitfor(playing, 30000), "no music");
    QVERIFY(compositor->click(main, GameLook::windowsize, Layout::tutorialbutton.center()));
    const WaylandWindow rules = waitforwindow(Layout::tutorialtitle);
    QVERIFY2(rules.isValid(), "no rules window");
    QCOMPARE(rules.client.size(), GameLook::windowsize);
    QVERIFY(compositor->click(rules, GameLook::windowsize, Layout::tutorialback.center()));
    QVERIFY(waitfor([&] { return !placed(rules); }));
    const WaylandWindow back = waitforwindow(Layout::gametitle);
    QVERIFY(back.isValid());
    QVERIFY(compositor->close(back));
    int status = -1;
    QVERIFY2(game->waitforexit(&status), "the game goes on with its window closed");
    QCOMPARE(status, 0);
}

// A screen reader's view: with a session bus and an accessibility bus of the
// test's own, the test's AT-SPI client (atspiplayer.py) reads the start
// screen and wins a whole game through the bus alone.
void TestE2eWayland::wholeGameThroughTheAccessibilityBus()
{
    compositor = std::make_unique<Compositor>(largemode, 1, true);
    QVERIFY2(compositor->isRunning(), qPrintable(compositor->whynot()));
    QProcessEnvironment session = compositor->environment(QStringLiteral("GNOME"));
    AccessibilityBus buses(session.value(QStringLiteral("DISPLAY")));
    QVERIFY2(buses.isRunning(), qPrintable(buses.log()));
    session.insert(buses.clientvariables());
    game = std::make_unique<Game>([session] { return session; });
    QVERIFY(game->start());
    QVERIFY2(waitforwindow(Layout::gametitle).isValid(), qPrintable(nowindow()));

    const ClientRun run = runscreenreaderclient(session);
    const QString &output = run.output;
    QVERIFY2(run.ended, qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("\nwon")), qPrintable(output));
    const WaylandWindow scene = waitforwindow(Layout::gametitle);
    QVERIFY(scene.isValid());
    QCOMPARE(board(scene).count(), 0);
}

QTEST_GUILESS_MAIN(TestE2eWayland)
#include "tst_e2e_wayland.moc"
