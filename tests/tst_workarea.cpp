// SPDX-License-Identifier: MIT
#include "desktop.h"
#include "expectedmessages.h"
#include "workarea.h"

#include <QtTest>

#include <memory>

// What the window manager tells of the screen, read as the game reads it
// before Qt starts, from an X server of the test's own whose root window
// carries the properties a window manager sets. Built with the sanitizers,
// a read past the properties' values fails the test.
class TestWorkArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void workAreaIsTheCurrentDesktops_data();
    void workAreaIsTheCurrentDesktops();

private:
    bool setroot(const QString &property, const QString &values);

    std::unique_ptr<Desktop> desktop;
};

namespace {

const QSize screensize(1280, 1024);
const QRect screen(QPoint(0, 0), screensize);

QString cardinals(const QVector<QRect> &areas)
{
    QStringList values;
    for (const QRect &area : areas)
        values << QStringLiteral("%1, %2, %3, %4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    return values.join(QStringLiteral(", "));
}

}

void TestWorkArea::initTestCase()
{
    ExpectedMessages::failonothers();
    desktop = std::make_unique<Desktop>(screensize);
    QVERIFY2(desktop->isRunning(), desktop->serverlog().constData());
    qputenv("DISPLAY", desktop->environment().value(QStringLiteral("DISPLAY")).toLocal8Bit());
}

bool TestWorkArea::setroot(const QString &property, const QString &values)
{
    if (values.isEmpty())
        return desktop->run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-remove"), property});
    return desktop->run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-format"), property,
                                                  QStringLiteral("32c"), QStringLiteral("-set"), property, values});
}

void TestWorkArea::workAreaIsTheCurrentDesktops_data()
{
    QTest::addColumn<QVector<QRect>>("areas");     // _NET_WORKAREA, one rectangle a desktop
    QTest::addColumn<int>("current");              // _NET_CURRENT_DESKTOP; -1: not set
    QTest::addColumn<QRect>("expected");
    const QRect belowpanel(0, 40, 1280, 984);
    const QRect besidedock(64, 0, 1216, 1024);
    QTest::newRow("one desktop") << QVector<QRect>{belowpanel} << 0 << belowpanel;
    QTest::newRow("no current desktop: the first") << QVector<QRect>{belowpanel, besidedock} << -1 << belowpanel;
    QTest::newRow("the second of two") << QVector<QRect>{belowpanel, besidedock} << 1 << besidedock;
    QTest::newRow("the third of three") << QVector<QRect>{screen, belowpanel, besidedock} << 2 << besidedock;
    QTest::newRow("current desktop just past the areas") << QVector<QRect>{belowpanel} << 1 << screen;
    QTest::newRow("current desktop just past two areas") << QVector<QRect>{belowpanel, besidedock} << 2 << screen;
    QTest::newRow("current desktop far past the areas") << QVector<QRect>{belowpanel} << 1000 << screen;
    QTest::newRow("no work area") << QVector<QRect>{} << 0 << screen;
}

// The work area is the current desktop's, and the whole screen where the
// window manager gives that desktop none.
void TestWorkArea::workAreaIsTheCurrentDesktops()
{
    QFETCH(QVector<QRect>, areas);
    QFETCH(int, current);
    QFETCH(QRect, expected);
    QVERIFY(setroot(QStringLiteral("_NET_WORKAREA"), cardinals(areas)));
    QVERIFY(setroot(QStringLiteral("_NET_CURRENT_DESKTOP"), current < 0 ? QString() : QString::number(current)));
    const ScreenFacts facts = screenfacts();
    QCOMPARE(facts.screen, screen);
    QCOMPARE(facts.workarea, expected);
}

QTEST_GUILESS_MAIN(TestWorkArea)
#include "tst_workarea.moc"
