// SPDX-License-Identifier: MIT
// The game on screens of several sizes, from a large one that holds its
// 1100 x 900 windows to laptop screens that do not, and on Xvfb's
// desktop with a panel that leaves a smaller work area.
#include "expectedmessages.h"
#include "gamewindows.h"
#include "layout.h"
#include "scaledwindow.h"
#include "screen.h"
#include "session.h"

#include <QFileInfo>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(Session::Window)

using namespace ScaledWindow;

namespace {

const QSize large(1920, 1200);
const QSize laptop(1366, 768);

// The room a panel at the bottom of the screen takes from the work area.
QRect workarea(QSize screen, int panel)
{
    return QRect(QPoint(0, 0), QSize(screen.width(), screen.height() - panel));
}

// Tells the game, as a window manager does, how much of the screen windows may
// take on the current desktop; the desktops before it have the whole screen.
bool setworkarea(Desktop &desktop, QSize screen, const QRect &area, int current)
{
    QStringList areas;
    const auto add = [&](const QRect &rectangle) {
        areas << QStringLiteral("%1, %2, %3, %4").arg(rectangle.x()).arg(rectangle.y()).arg(rectangle.width()).arg(rectangle.height());
    };
    for (int other = 0; other < current; ++other)
        add(QRect(QPoint(0, 0), screen));
    add(area);
    return desktop.run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-format"), QStringLiteral("_NET_CURRENT_DESKTOP"),
                                                 QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_CURRENT_DESKTOP"), QString::number(current)})
        && desktop.run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-format"), QStringLiteral("_NET_WORKAREA"),
                                                 QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WORKAREA"), areas.join(QStringLiteral(", "))});
}

// The pixels dark enough to be text.
int darkpixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 100;
    return count;
}

QStringList configuredtracks()
{
    QStringList tracks;
    for (const QString &track : QStringLiteral(E2E_TRACKS).split(QLatin1Char('|')))
        tracks.append(QFileInfo(track).canonicalFilePath());
    return tracks;
}

}

class TestScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everyWindowFitsAndAnswersWhereItIsDrawn_data();
    void everyWindowFitsAndAnswersWhereItIsDrawn();
    void scaledWindowsLookLikeTheFullSizeOnesScaledDown_data();
    void scaledWindowsLookLikeTheFullSizeOnesScaledDown();
    void largeScreenShowsTheGameAsItIsPixelForPixel();
    void sceneAndRulesAreApplicationWindows_data();
    void sceneAndRulesAreApplicationWindows();
    void playersOwnScalingStandsOnASmallScreen_data();
    void playersOwnScalingStandsOnASmallScreen();
    void workAreaThatCannotBeIsNotBelieved_data();
    void workAreaThatCannotBeIsNotBelieved();

private:
    // The window once it is shown and lies wholly in the area.
    XWindow waitinside(Session &session, Session::Window which, const QRect &area);
    // The client area once two screenshots in a row show the same picture.
    QImage steadylook(Session &session, Session::Window which);
    Grid board(Session &session, const XWindow &scene);

    std::unique_ptr<Session> session;
    std::unique_ptr<Session> other;
};

void TestScreens::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestScreens::cleanup()
{
    for (auto *each : {&session, &other}) {
        if (*each)
            (*each)->finish();
        each->reset();
    }
}

XWindow TestScreens::waitinside(Session &session, Session::Window which, const QRect &area)
{
    XWindow window = session.waitforwindow(which);
    if (!window.isValid())
        return window;
    if (!area.contains(window.geometry))
        qWarning() << "the window" << window.title << "at" << window.geometry << "is not inside" << area;
    return area.contains(window.geometry) ? window : XWindow();
}

QImage TestScreens::steadylook(Session &session, Session::Window which)
{
    QImage previous;
    QImage current;
    waitfor([&] {
        const XWindow window = session.waitforwindow(which);
        previous = current;
        current = session.look(window, QStringLiteral("steady"));
        return !previous.isNull() && previous == current;
    });
    return current;
}

Grid TestScreens::board(Session &session, const XWindow &scene)
{
    return steadyboard([&] { return atgamesize(session.look(scene, QStringLiteral("board"))); });
}

void TestScreens::everyWindowFitsAndAnswersWhereItIsDrawn_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("desktop");
    QTest::newRow("1366x768") << laptop << 0 << 0;
    QTest::newRow("1280x720") << QSize(1280, 720) << 0 << 0;
    QTest::newRow("1280x720 with a panel") << QSize(1280, 720) << 60 << 0;
    QTest::newRow("1920x1200") << large << 0 << 0;
    QTest::newRow("1920x1200 with a panel") << large << 48 << 0;
    // Only the third desktop's work area is too low for the window.
    QTest::newRow("1920x1200, a tall panel on the third desktop") << large << 300 << 2;
}

void TestScreens::everyWindowFitsAndAnswersWhereItIsDrawn()
{
    QFETCH(QSize, screen);
    QFETCH(int, panel);
    QFETCH(int, desktop);
    const QRect area = workarea(screen, panel);
    session = std::make_unique<Session>(screen);
    if (panel > 0)
        QVERIFY(setworkarea(session->desktop, screen, area, desktop));
    QVERIFY2(session->start(), "the game did not show its window on its own X server");

    const XWindow main = waitinside(*session, Session::Window::main, area);
    QVERIFY(main.isValid());
    const qreal scale = scaleof(main);
    QVERIFY2(qAbs(main.geometry.height() - GameLook::windowsize.height() * scale) <= 1, "the window is not scaled alike across and down");
    const bool holds = area.height() >= 1000;
    QCOMPARE(scale < 1, !holds);
    if (scale < 1)
        QVERIFY2(centredin(main.geometry, area), qPrintable(QStringLiteral("the window scaled to fit lies at %1, %2, not in the middle of the work area")
                                                                .arg(main.geometry.x()).arg(main.geometry.y())));

    // The lowest buttons of the start screen. The first click on 切换背景
    // brings the second picture of the ring.
    const QImage first(QStringLiteral(E2E_SOURCE_DIR "/resources/pictures/2.jpg"));
    const QImage second(QStringLiteral(E2E_SOURCE_DIR "/resources/pictures/4.JPG"));
    const auto closer = [&](const QImage &picture, const QImage &than) {
        return showsbackground(session->look(main, QStringLiteral("background")), picture, than);
    };
    QVERIFY(closer(first, second));
    session->desktop.click(on(main, Layout::backgroundbutton.center()));
    QVERIFY2(waitfor([&] { return closer(second, first); }), "切换背景 did not bring the next background");
    const QStringList tracks = configuredtracks();
    session->desktop.click(on(main, Layout::musicbutton.center()));
    QVERIFY2(waitfor([&] { return session->game.openfiles().contains(tracks.at(1)); }), "切换音乐 did not open the second track");

    // The board's last row and the lowest controls of the play scene.
    session->desktop.click(on(main, Layout::startbutton.center()));
    const XWindow scene = waitinside(*session, Session::Window::scene, area);
    QVERIFY(scene.isValid());
    const Grid start = board(*session, scene);
    QCOMPARE(start.size(), 5);
    const int last = start.size() - 1;
    Grid expected = start;
    for (int i : {0, last}) {
        session->desktop.click(on(scene, Layout::cell(i, last).center()));
        expected = expected ^ Grid::click(start.size(), i, last);
        QVERIFY2(waitfor([&] { return Screen::readboard(atgamesize(session->look(scene, QStringLiteral("clicked")))) == expected; }),
                 qPrintable(QStringLiteral("a click on square (%1, %2) was not taken there").arg(i).arg(last)));
    }
    session->desktop.click(on(scene, Layout::restorebutton.center()));
    QVERIFY2(waitfor([&] { return board(*session, scene) == start; }), "恢复 did not bring the starting board back");

    session->desktop.click(on(scene, Layout::backbutton.center()));
    const XWindow mainagain = waitinside(*session, Session::Window::main, area);
    QVERIFY(mainagain.isValid());
    session->desktop.click(on(mainagain, Layout::tutorialbutton.center()));
    const XWindow tutorial = waitinside(*session, Session::Window::tutorial, area);
    QVERIFY(tutorial.isValid());
    QCOMPARE(tutorial.geometry, mainagain.geometry);
    session->desktop.click(on(tutorial, Layout::tutorialback.center()));
    QVERIFY(waitinside(*session, Session::Window::main, area).isValid());
}

void TestScreens::scaledWindowsLookLikeTheFullSizeOnesScaledDown_data()
{
    QTest::addColumn<QByteArray>("playerscale");
    QTest::newRow("fitted to the screen") << QByteArray();
    QTest::newRow("the player's QT_SCALE_FACTOR=0.7") << QByteArrayLiteral("0.7");
}

// The start screen and the rules window on a laptop screen against the same
// windows on a large one, brought down to the laptop's size: the same
// picture, the texts of the buttons and the rules drawn where they belong.
// A scale the player set stands, and is drawn as well.
void TestScreens::scaledWindowsLookLikeTheFullSizeOnesScaledDown()
{
    QFETCH(QByteArray, playerscale);
    session = std::make_unique<Session>(large);
    other = std::make_unique<Session>(laptop);
    QVERIFY(session->start());
    if (!playerscale.isEmpty())
        other->game.setenvironment(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(playerscale));
    const bool started = other->start();
    QVERIFY(started);
    if (!playerscale.isEmpty())
        QCOMPARE(other->waitforwindow(Session::Window::main).geometry.size(), GameLook::windowsize * playerscale.toDouble());

    const struct {
        Session::Window which;
        QVector<QRect> texts;
    } windows[] = {
        {Session::Window::main, {Layout::startbutton, Layout::tutorialbutton, Layout::backgroundbutton, Layout::musicbutton}},
        {Session::Window::tutorial, {Layout::ruleslabel, Layout::captionlabel, Layout::tutorialback}},
    };
    for (const auto &window : windows) {
        if (window.which == Session::Window::tutorial) {
            QVERIFY(session->opentutorial().isValid());
            const XWindow main = other->waitforwindow(Session::Window::main);
            other->desktop.click(on(main, Layout::tutorialbutton.center()));
        }
        const QImage full = steadylook(*session, window.which);
        const QImage small = steadylook(*other, window.which);
        QCOMPARE(full.size(), GameLook::windowsize);
        QVERIFY(small.width() < full.width());
        const QImage expected = full.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double difference = meandifference(small, expected);
        QVERIFY2(difference < 2, qPrintable(QStringLiteral("the scaled window differs by %1 grey levels on average").arg(difference)));
        const qreal scale = small.width() / qreal(full.width());
        for (const QRect &text : window.texts) {
            const QRect at = scaled(text, scale);
            const int drawn = darkpixels(small, at);
            const int wanted = darkpixels(expected, at);
            QVERIFY2(wanted > 100 && drawn * 4 > wanted * 3 && drawn * 3 < wanted * 4,
                     qPrintable(QStringLiteral("the text at (%1, %2) shows %3 dark pixels for %4")
                                    .arg(text.x()).arg(text.y()).arg(drawn).arg(wanted)));
        }
    }
}

// Where the screen holds the windows, the game shows exactly what it shows
// without fitting itself to the screen.
void TestScreens::largeScreenShowsTheGameAsItIsPixelForPixel()
{
    session = std::make_unique<Session>(large);
    QVERIFY(session->start());
    const QImage main = steadylook(*session, Session::Window::main);
    QVERIFY(session->opentutorial().isValid());
    const QImage tutorial = steadylook(*session, Session::Window::tutorial);
    session.reset();

    other = std::make_unique<Session>(large);
    QVERIFY(other->start(QStringLiteral(E2E_PLAINGAME)));
    const QImage plainmain = steadylook(*other, Session::Window::main);
    QVERIFY(!plainmain.isNull());
    QCOMPARE(Screen::difference(main, plainmain), 0);
    const XWindow plainwindow = other->waitforwindow(Session::Window::main);
    other->desktop.click(plainwindow.centreof(Layout::tutorialbutton));
    const QImage plaintutorial = steadylook(*other, Session::Window::tutorial);
    QCOMPARE(Screen::difference(tutorial, plaintutorial), 0);
}

void TestScreens::sceneAndRulesAreApplicationWindows_data()
{
    QTest::addColumn<Session::Window>("which");
    QTest::newRow("play scene") << Session::Window::scene;
    QTest::newRow("rules") << Session::Window::tutorial;
}

// A window manager keeps a transient window with the window it belongs to,
// off the task bar; these two are windows of their own.
void TestScreens::sceneAndRulesAreApplicationWindows()
{
    QFETCH(Session::Window, which);
    session = std::make_unique<Session>();
    QVERIFY(session->start());
    const XWindow window = which == Session::Window::scene ? session->startgame() : session->opentutorial();
    QVERIFY(window.isValid());
    QString properties;
    QVERIFY(session->desktop.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window.id, QStringLiteral("WM_TRANSIENT_FOR"),
                                                           QStringLiteral("_NET_WM_WINDOW_TYPE")}, &properties));
    QVERIFY2(properties.contains(QStringLiteral("WM_TRANSIENT_FOR:  not found")), qPrintable(properties));
    QVERIFY2(properties.contains(QStringLiteral("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL\n")), qPrintable(properties));
}

void TestScreens::playersOwnScalingStandsOnASmallScreen_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QSize>("window");
    QTest::newRow("QT_SCALE_FACTOR") << QStringLiteral("QT_SCALE_FACTOR") << QStringLiteral("0.7") << QSize(770, 630);
    QTest::newRow("QT_SCREEN_SCALE_FACTORS") << QStringLiteral("QT_SCREEN_SCALE_FACTORS") << QStringLiteral("0.7") << QSize(770, 630);
    // Qt's own scale at Xvfb's 100 dpi is one: the windows as they are, too tall for the screen.
    QTest::newRow("QT_AUTO_SCREEN_SCALE_FACTOR") << QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR") << QStringLiteral("1") << GameLook::windowsize;
    QTest::newRow("QT_ENABLE_HIGHDPI_SCALING") << QStringLiteral("QT_ENABLE_HIGHDPI_SCALING") << QStringLiteral("1") << GameLook::windowsize;
}

// The game fits itself to the laptop's screen only where the player has not
// told Qt how to scale.
void TestScreens::playersOwnScalingStandsOnASmallScreen()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QSize, window);
    session = std::make_unique<Session>(laptop);
    session->game.setenvironment(variable, value);
    QVERIFY(session->start());
    const XWindow main = session->waitforwindow(Session::Window::main);
    QVERIFY(main.isValid());
    QCOMPARE(main.geometry.size(), window);
}

void TestScreens::workAreaThatCannotBeIsNotBelieved_data()
{
    QTest::addColumn<QString>("area");
    QTest::newRow("100 x 100") << QStringLiteral("0, 0, 100, 100");
    QTest::newRow("4294967295 for x and y") << QStringLiteral("4294967295, 4294967295, 1366, 768");
    QTest::newRow("beyond the screen") << QStringLiteral("1000, 0, 1366, 768");
}

// A window manager's _NET_WORKAREA that cannot be the work area of the screen:
// the game fits itself to the whole screen instead, as where there is none.
void TestScreens::workAreaThatCannotBeIsNotBelieved()
{
    QFETCH(QString, area);
    session = std::make_unique<Session>(laptop);
    QVERIFY(session->desktop.run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-format"), QStringLiteral("_NET_WORKAREA"),
                                                           QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WORKAREA"), area}));
    QVERIFY(session->start());
    const XWindow main = session->waitforwindow(Session::Window::main);
    QVERIFY(main.isValid());
    QCOMPARE(main.geometry.size(), GameLook::windowsize * 0.8);
    session->desktop.click(on(main, Layout::startbutton.center()));
    QCOMPARE(session->waitforwindow(Session::Window::scene).geometry.size(), GameLook::windowsize * 0.8);
}

QTEST_GUILESS_MAIN(TestScreens)
#include "tst_e2e_screens.moc"
