// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "gamelook.h"
#include "screenfit.h"
#include "workarea.h"

#include <QtMath>
#include <QtTest>

// The scale the game's windows are shown at, from what the window system tells
// of the screen and what the user set for Qt.
class TestScreenScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scaleFollowsTheDesktopWhereTheWorkAreaHoldsIt_data();
    void scaleFollowsTheDesktopWhereTheWorkAreaHoldsIt();
    void windowWithItsFrameLiesInsideTheWorkArea_data();
    void windowWithItsFrameLiesInsideTheWorkArea();
};

namespace {

// A title bar and borders as a window manager draws them, larger at more dpi.
QMargins commonframe(int dpi)
{
    return QMargins(8, 40, 8, 8) * desktopscale(dpi);
}

QRect whole(QSize screen)
{
    return QRect(QPoint(0, 0), screen);
}

// The frame the window system draws around a window of the game at `dpi`.
// Windows tells it before a window is shown, and the game asks it there; an
// X11 window manager tells it only once a window is on the screen, so the game
// allows for one, which must hold the frame of a common window manager.
QMargins drawnframe(int dpi)
{
#ifdef Q_OS_WIN
    return windowframe(dpi);
#else
    return commonframe(dpi);
#endif
}

// The window at `scale` with `frame` around it, from the work area's corner.
QRect framedwindow(const QRect &area, qreal scale, const QMargins &frame)
{
    const QSize client(qCeil(GameLook::windowsize.width() * scale), qCeil(GameLook::windowsize.height() * scale));
    return QRect(area.topLeft(), client.grownBy(frame));
}

}

void TestScreenScale::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestScreenScale::scaleFollowsTheDesktopWhereTheWorkAreaHoldsIt_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("workarea");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<qreal>("expected");     // 0: the user's own scaling stands

    const QSize large(2560, 1600);
    const QSize uhd(3840, 2160);
    const QSize full(1920, 1080);
    const QSize laptop(1366, 768);
    const QStringList none;
    QTest::newRow("96 dpi") << 96 << large << whole(large) << none << 1.0;
    QTest::newRow("no Xft.dpi") << 0 << large << whole(large) << none << 1.0;
    QTest::newRow("150 % on 2560x1600") << 144 << large << whole(large) << none << 1.5;
    QTest::newRow("200 % on 3840x2160") << 192 << uhd << whole(uhd) << none << 2.0;
    QTest::newRow("125 % on 1920x1080: the largest fit") << 120 << full << whole(full) << none << 1.13;
    QTest::newRow("150 % on 1920x1080 with a panel") << 144 << full << QRect(0, 0, 1920, 1032) << none << 1.06;
    QTest::newRow("72 dpi: never below unscaled") << 72 << large << whole(large) << none << 1.0;
    QTest::newRow("96 dpi on 1366x768") << 96 << laptop << whole(laptop) << none << 0.8;
    QTest::newRow("150 % on 1366x768") << 144 << laptop << whole(laptop) << none << 0.77;
    QTest::newRow("a panel on the left") << 96 << laptop << QRect(66, 0, 1300, 768) << none << 0.8;

    // The user's own scaling stands, whatever the screen.
    for (const QString &setting : {QStringLiteral("QT_SCALE_FACTOR=1"), QStringLiteral("QT_SCREEN_SCALE_FACTORS=1"),
                                   QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR=0"), QStringLiteral("QT_ENABLE_HIGHDPI_SCALING=0"),
                                   QStringLiteral("QT_DEVICE_PIXEL_RATIO=2")}) {
        QTest::addRow("%s at 150 %%", qPrintable(setting)) << 144 << large << whole(large) << QStringList{setting} << 0.0;
        QTest::addRow("%s on 1366x768", qPrintable(setting)) << 96 << laptop << whole(laptop) << QStringList{setting} << 0.0;
    }
    QTest::newRow("QT_FONT_DPI is no scaling") << 144 << large << whole(large) << QStringList{QStringLiteral("QT_FONT_DPI=120")} << 1.5;

    // A work area that cannot be is not believed; the scale has a floor.
    QTest::newRow("a work area of 100x100") << 96 << laptop << QRect(0, 0, 100, 100) << none << 0.8;
    QTest::newRow("a work area at -1, -1") << 96 << laptop << QRect(-1, -1, 1366, 768) << none << 0.8;
    QTest::newRow("a work area beyond the screen") << 96 << laptop << QRect(1000, 0, 1366, 768) << none << 0.8;
    QTest::newRow("a work area of a quarter of the screen") << 96 << laptop << QRect(0, 0, 683, 384) << none << 0.5;
    QTest::newRow("a work area below a quarter of the screen") << 96 << laptop << QRect(0, 0, 683, 383) << none << 0.8;
    QTest::newRow("640x480: the floor") << 96 << QSize(640, 480) << whole(QSize(640, 480)) << none << 0.5;
}

void TestScreenScale::scaleFollowsTheDesktopWhereTheWorkAreaHoldsIt()
{
    QFETCH(int, dpi);
    QFETCH(QSize, screen);
    QFETCH(QRect, workarea);
    QFETCH(QStringList, settings);
    QFETCH(qreal, expected);
    QProcessEnvironment environment;
    for (const QString &setting : settings)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    const ScreenFacts facts{dpi, whole(screen), workarea, commonframe(dpi)};

    const std::optional<qreal> scale = windowscale(facts, environment);
    if (expected == 0) {
        QVERIFY2(!scale, qPrintable(QString::number(scale.value_or(0))));
        return;
    }
    QVERIFY(scale);
    QCOMPARE(*scale, expected);
}

void TestScreenScale::windowWithItsFrameLiesInsideTheWorkArea_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QRect>("workarea");
    // Heights where rounding to the nearest hundredth, or leaving out the
    // title bar, gives a window too tall by a few pixels.
    QTest::newRow("767 high") << 96 << QRect(0, 0, 1366, 767);
    QTest::newRow("768 high") << 96 << QRect(0, 0, 1366, 768);
    QTest::newRow("1000 high, below a panel: unscaled") << 96 << QRect(0, 32, 1920, 1000);
    QTest::newRow("947 high, below a panel") << 96 << QRect(0, 32, 1920, 947);
    QTest::newRow("1030 narrow") << 96 << QRect(0, 0, 1030, 1200);
    QTest::newRow("125 %, 1080 high") << 120 << QRect(0, 0, 1920, 1080);
    QTest::newRow("150 %, 1035 high") << 144 << QRect(0, 0, 1920, 1035);
    QTest::newRow("200 %, 1880 high") << 192 << QRect(0, 0, 3840, 1880);
}

// With the frame the window system draws around it, the window lies inside
// the work area, at the largest scale in hundredths that does.
void TestScreenScale::windowWithItsFrameLiesInsideTheWorkArea()
{
    QFETCH(int, dpi);
    QFETCH(QRect, workarea);
    const QMargins drawn = drawnframe(dpi);
    const QRect screen(QPoint(0, 0), workarea.bottomRight() + QPoint(1, 1));
    const std::optional<qreal> scale = windowscale(ScreenFacts{dpi, screen, workarea, windowframe(dpi)}, QProcessEnvironment());
    QVERIFY(scale);

    const QRect framed = framedwindow(workarea, *scale, drawn);
    QVERIFY2(workarea.contains(framed), qPrintable(QStringLiteral("at %1 the window with its frame is %2 x %3")
                                                       .arg(*scale).arg(framed.width()).arg(framed.height())));
    if (*scale == desktopscale(dpi))
        return;
    const qreal larger = *scale + 0.01;
    const QSizeF room = QSizeF(workarea.size()) - QSizeF(drawn.left() + drawn.right(), drawn.top() + drawn.bottom());
    QVERIFY2(GameLook::windowsize.width() * larger > room.width() || GameLook::windowsize.height() * larger > room.height(),
             qPrintable(QStringLiteral("%1 fits as well").arg(larger)));
}

QTEST_MAIN(TestScreenScale)
#include "tst_screenscale.moc"
