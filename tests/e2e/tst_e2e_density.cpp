// SPDX-License-Identifier: MIT
// The game on desktops scaled to 125 %, 150 % and 200 %, as desktops scale
// themselves on X11: the X server's resolution and Xft.dpi in the X resources.
#include "expectedmessages.h"
#include "gamewindows.h"
#include "scaledwindow.h"
#include "screen.h"
#include "session.h"
#include "testlayout.h"

#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace ScaledWindow;

namespace {

// A desktop at 96 dpi that holds the windows as they are.
const QSize reference(1920, 1200);

// The paths are made canonical so that they compare equal to the names openfiles() lists even when
// E2E_TRACKS goes through symbolic links. A file that does not exist gives an empty string but
// keeps its place, so index 1 is still the second track.
QStringList configuredtracks()
{
    QStringList tracks;
    for (const QString &track : QStringLiteral(E2E_TRACKS).split(QLatin1Char('|')))
        tracks.append(QFileInfo(track).canonicalFilePath());
    return tracks;
}

// The pixels dark enough to be text.
int darkpixels(const QImage &image, const QRect &area)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence the <= in
    // both loops. The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 100;
    return count;
}

}

class TestDensity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowsAreShownAtTheDesktopsScaleAndAnswerWhereDrawn_data();
    void windowsAreShownAtTheDesktopsScaleAndAnswerWhereDrawn();
    void windowsLookLikeThe96DpiOnesScaled_data();
    void windowsLookLikeThe96DpiOnesScaled();

private:
    XWindow waitforsize(Session &session, Session::Window which, QSize size);
    QImage steadylook(Session &session, Session::Window which);
    QSize menusize(Session &session);

    // Held as members, not as locals: a failing QVERIFY returns from the test at once, and
    // cleanup(), which Qt Test runs after each data row, can still finish whatever was started.
    // Only the comparison with 96 dpi uses the second session.
    std::unique_ptr<Session> session;
    std::unique_ptr<Session> other;
};

void TestDensity::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestDensity::cleanup()
{
    // Either pointer may be null, since a test may use one session only or fail before making it.
    // A session is finished before it is destroyed, and the next row begins with both pointers
    // empty.
    for (auto *each : {&session, &other}) {
        if (*each)
            (*each)->finish();
        each->reset();
    }
}

// Gives the window only if it has exactly the size asked for, otherwise a default XWindow, so
// callers need to test isValid() alone. A window of another size is logged first, which tells a
// wrong scale from a window that never came.
XWindow TestDensity::waitforsize(Session &session, Session::Window which, QSize size)
{
    const XWindow window = session.waitforwindow(which);
    if (window.isValid() && window.geometry.size() != size)
        qInfo() << "the window" << window.title << "is" << window.geometry.size() << "for" << size;
    return window.geometry.size() == size ? window : XWindow();
}

// Takes looks until two in a row are identical, so a window still being drawn is not compared. The
// first look has no predecessor, so at least two are needed. If the wait runs out, the last look
// is returned all the same.
QImage TestDensity::steadylook(Session &session, Session::Window which)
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

// The game menu of the start screen, opened and closed again.
QSize TestDensity::menusize(Session &session)
{
    // An invalid QSize means that there was not exactly one popup when the first wait ended; the
    // caller checks for that.
    const XWindow main = session.waitforwindow(Session::Window::main);
    session.desktop.click(on(main, TestLayout::gamemenu));
    QVector<XWindow> menus;
    waitfor([&] {
        menus = popups(session.desktop);
        return menus.size() == 1;
    });
    // The menu is closed, and its disappearance awaited, before returning: the caller goes on to
    // click and look at the same window.
    session.desktop.keys({QStringLiteral("Escape")});
    waitfor([&] { return popups(session.desktop).isEmpty(); });
    return menus.size() == 1 ? menus.first().geometry.size() : QSize();
}

void TestDensity::windowsAreShownAtTheDesktopsScaleAndAnswerWhereDrawn_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("dpi");
    // The size expected of the game's windows, 1100 x 900 times the scale: 144 / 96 = 1.5 gives
    // 1650 x 1350, and 192 / 96 = 2 gives 2200 x 1800.
    QTest::addColumn<QSize>("window");
    QTest::newRow("2560x1600 at 150 %") << QSize(2560, 1600) << 144 << QSize(1650, 1350);
    QTest::newRow("3840x2160 at 200 %") << QSize(3840, 2160) << 192 << QSize(2200, 1800);
    // 125 % would be 1375 x 1125: with its frame the largest that fits is 113 %.
    QTest::newRow("1920x1080 at 125 %, fitted") << QSize(1920, 1080) << 120 << QSize(1243, 1017);
}

void TestDensity::windowsAreShownAtTheDesktopsScaleAndAnswerWhereDrawn()
{
    QFETCH(QSize, screen);
    QFETCH(int, dpi);
    QFETCH(QSize, window);
    session = std::make_unique<Session>(screen, dpi);
    QVERIFY2(session->start(), "the game did not show its window on its own X server");
    const XWindow main = waitforsize(*session, Session::Window::main, window);
    QVERIFY(main.isValid());

    const QStringList tracks = configuredtracks();
    session->desktop.click(on(main, Layout::musicbutton.center()));
    // The change of track is seen by the files the game holds open. E2E_TRACKS must therefore name
    // at least two tracks.
    QVERIFY2(waitfor([&] { return session->game.openfiles().contains(tracks.at(1)); }), "切换音乐 did not open the second track");

    session->desktop.click(on(main, Layout::startbutton.center()));
    const XWindow scene = waitforsize(*session, Session::Window::scene, window);
    QVERIFY2(scene.isValid(), "开始游戏 did not bring the play scene at the scale");
    const auto board = [&] { return steadyboard([&] { return atgamesize(session->look(scene, QStringLiteral("board"))); }); };
    const Grid start = board();
    QCOMPARE(start.size(), 5);
    // Clicks add up by exclusive or, so the second is checked on top of the first. (2, 2) is the
    // middle of the 5 x 5 board with a whole cross, (4, 4) the corner where the edge cuts the
    // cross to three squares. The whole board is compared, so a wrong neighbour turning fails too.
    Grid expected = start;
    for (const QPoint &square : {QPoint(2, 2), QPoint(4, 4)}) {
        session->desktop.click(on(scene, Layout::cell(square.x(), square.y()).center()));
        expected = expected ^ Grid::click(start.size(), square.x(), square.y());
        QVERIFY2(waitfor([&] { return Screen::readboard(atgamesize(session->look(scene, QStringLiteral("clicked")))) == expected; }),
                 qPrintable(QStringLiteral("a click on square (%1, %2) did not turn its cross").arg(square.x()).arg(square.y())));
    }
    QVERIFY2(waitfor([&] {
                 return Screen::clockmsecs(Screen::readclock(atgamesize(session->look(scene, QStringLiteral("clock"))))) > 0;
             }),
             "the clock does not show the running time where it is drawn");

    session->desktop.click(on(scene, Layout::backbutton.center()));
    // The size is checked again after every change of window: a scale applied only to the first
    // window shown would fail here.
    const XWindow mainagain = waitforsize(*session, Session::Window::main, window);
    QVERIFY2(mainagain.isValid(), "返回 did not bring the start screen back at the scale");
    session->desktop.click(on(mainagain, Layout::tutorialbutton.center()));
    const XWindow tutorial = waitforsize(*session, Session::Window::tutorial, window);
    QVERIFY2(tutorial.isValid(), "游戏说明 did not bring the rules at the scale");
    session->desktop.click(on(tutorial, Layout::tutorialback.center()));
    QVERIFY2(waitforsize(*session, Session::Window::main, window).isValid(), "返回 of the rules did not bring the start screen back");
}

void TestDensity::windowsLookLikeThe96DpiOnesScaled_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("dpi");
    // The fitted desktop has no row here: its windows are enlarged by 113 %, while this test takes
    // the scale from dpi / 96, which would be 125 %.
    QTest::newRow("150 %") << QSize(2560, 1600) << 144;
    QTest::newRow("200 %") << QSize(3840, 2160) << 192;
}

// The start screen, its menu and the rules window at 150 % and 200 % against
// the same at 96 dpi: the same picture, the texts drawn where they belong
// and as large against the buttons, the background enlarged smoothly.
void TestDensity::windowsLookLikeThe96DpiOnesScaled()
{
    QFETCH(QSize, screen);
    QFETCH(int, dpi);
    const qreal scale = dpi / 96.0;
    session = std::make_unique<Session>(reference, 96);
    other = std::make_unique<Session>(screen, dpi);
    QVERIFY(session->start());
    QVERIFY(other->start());

    const QSize menu = menusize(*session);
    const QSize scaledmenu = menusize(*other);
    QVERIFY(menu.isValid() && scaledmenu.isValid());
    // Two pixels are left for rounding: at 1.5 an odd width has no whole product.
    QVERIFY2(qAbs(scaledmenu.width() - menu.width() * scale) <= 2 && qAbs(scaledmenu.height() - menu.height() * scale) <= 2,
             qPrintable(QStringLiteral("the menu is %1 x %2 at %3 dpi, %4 x %5 at 96")
                            .arg(scaledmenu.width()).arg(scaledmenu.height()).arg(dpi).arg(menu.width()).arg(menu.height())));

    const struct {
        Session::Window which;
        QVector<QRect> texts;
    } windows[] = {
        {Session::Window::main, {Layout::startbutton, Layout::tutorialbutton, Layout::backgroundbutton, Layout::musicbutton}},
        {Session::Window::tutorial, {Layout::ruleslabel, Layout::captionlabel, Layout::tutorialback}},
    };
    // The start screen must come first, because the rules are opened from it and take its place.
    for (const auto &window : windows) {
        if (window.which == Session::Window::tutorial) {
            QVERIFY(session->opentutorial().isValid());
            other->desktop.click(on(other->waitforwindow(Session::Window::main), Layout::tutorialbutton.center()));
        }
        const QImage plain = steadylook(*session, window.which);
        const QImage scaled = steadylook(*other, window.which);
        QCOMPARE(plain.size(), GameLook::windowsize);
        QCOMPARE(scaled.size(), GameLook::windowsize * scale);

        // The 96 dpi look is enlarged to the size of the scaled one, so that the two compare pixel
        // by pixel. The sizes checked above have the same proportions, so ignoring the aspect
        // ratio distorts nothing.
        const QImage expected = plain.scaled(scaled.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double difference = meandifference(scaled, expected);
        QVERIFY2(difference < 2, qPrintable(QStringLiteral("the window differs by %1 grey levels on average").arg(difference)));
        for (const QRect &text : window.texts) {
            // The namespace is spelled out because the local image named scaled hides the
            // function.
            const QRect at = ScaledWindow::scaled(text, scale);
            const int drawn = darkpixels(scaled, at);
            const int wanted = darkpixels(expected, at);
            // The dark pixels must number between three quarters and four thirds of those
            // expected, reckoned without division: for 400 wanted, 301 to 533 pass. The average
            // over the whole window would hardly notice one missing text, so each is counted by
            // itself.
            QVERIFY2(wanted > 100 && drawn * 4 > wanted * 3 && drawn * 3 < wanted * 4,
                     qPrintable(QStringLiteral("the text at (%1, %2) shows %3 dark pixels for %4")
                                    .arg(text.x()).arg(text.y()).arg(drawn).arg(wanted)));
        }
        // The pictures' own pixels, within their edges, where the window's
        // picture enlarged blends them with the background. The rules'
        // pictures lie on the background, blended at their soft edges: they
        // are enlarged before that, the window's picture after. A picture
        // placed half a pixel off shows all its lines moved, so they are
        // compared at whole scales only.
        QVector<QPair<QRect, double>> pictures{{TestLayout::plainbackground, 0.1}};
        // True for 2.0 and false for 1.5, so at 150 % only the plain background is compared.
        if (window.which == Session::Window::tutorial && scale == int(scale))
            pictures << qMakePair(QRect(TestLayout::beforepicture, QSize(300, 251)), 1.0) << qMakePair(QRect(TestLayout::afterpicture, QSize(300, 247)), 1.0);
        for (const auto &picture : pictures) {
            // Four pixels are trimmed from each side before scaling: a picture of 300 x 251 is
            // compared over 292 x 243, which is 584 x 486 at 200 %.
            const QRect at = ScaledWindow::scaled(picture.first.adjusted(4, 4, -4, -4), scale);
            const double blur = meandifference(scaled.copy(at), expected.copy(at));
            QVERIFY2(blur < picture.second, qPrintable(QStringLiteral("the picture at (%1, %2) differs from the one enlarged smoothly by %3 grey levels")
                                                           .arg(picture.first.x()).arg(picture.first.y()).arg(blur)));
        }
    }
}

QTEST_GUILESS_MAIN(TestDensity)
#include "tst_e2e_density.moc"
