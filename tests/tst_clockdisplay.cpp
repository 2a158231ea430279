// SPDX-License-Identifier: MIT
#include "background.h"
#include "clockdisplay.h"
#include "expectedmessages.h"
#include "gameclock.h"

#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace {

// Compares ClockDisplay with a stock QLCDNumber that is given the same text, pixel for pixel on
// the screen, and checks that a small step of time repaints only a small area. A ClockWindow puts
// either display at this place over the same background and counts its paint events. A test sets a
// text, waits until the counters have moved and only then grabs the screen. Times are in
// milliseconds, and GameClock::format turns them into the text shown.
const QRect clockplace(820, 100, 240, 80);

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    // Returning false lets the event go on to the display, so it is counted and still painted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A window like the play scene, its picture behind the display, so that the
// antialiased edges of the segments are blended with the same pixels.
struct ClockWindow
{
    // The window becomes the display's parent and deletes it, so callers pass a plain `new` and
    // keep no ownership.
    explicit ClockWindow(QLCDNumber *lcd)
        : display(lcd)
    {
        window.setFixedSize(1100, 900);
        Background::apply(&window, 0);
        display->setParent(&window);
        display->setGeometry(clockplace);
        // One digit for each character of a text such as 00:00:00:000.
        display->setDigitCount(12);
        display->installEventFilter(&counter);
    }

    // What the window has on the screen where the display is.
    QImage onscreen() const
    {
        // The grab reads the screen rather than rendering the widget anew, so pixels left stale by
        // a partial repaint would show up. The rectangle is relative to the window, as the
        // display's geometry is.
        return window.windowHandle()->screen()->grabWindow(window.winId(), clockplace.x(), clockplace.y(),
                                                           clockplace.width(), clockplace.height()).toImage();
    }

    QWidget window;
    QLCDNumber *display;
    PaintCounter counter;
};

}

class TestClockDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsWhatQLCDNumberDraws_data();
    void drawsWhatQLCDNumberDraws();
    void repaintsOnlyTheChangedDigits();
};

void TestClockDisplay::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestClockDisplay::drawsWhatQLCDNumberDraws_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<int>("steps");
    const qint64 hour = 3600000;
    // Steps like those of the running clock, with its uneven frames, across
    // every field's carry and back to zero past a day.
    QTest::newRow("first frames") << qint64(0) << qint64(33) << 40;
    QTest::newRow("odd frames") << qint64(1) << qint64(37) << 40;
    QTest::newRow("minute carry") << qint64(59000) << qint64(47) << 30;
    QTest::newRow("hour carry") << hour - 700 << qint64(53) << 30;
    QTest::newRow("ten hours carry") << 10 * hour - 500 << qint64(41) << 20;
    // Step 6 is 366 ms on and still 23:59:59:966; step 7 is 427 ms on and shows 00:00:00:027.
    QTest::newRow("wraps past a day") << GameClock::day - 400 << qint64(61) << 20;
    // The step is 11:11:11:111, so the second text differs from the first in all nine digits, and
    // the third is 22:22:22:222.
    QTest::newRow("every digit at once") << qint64(0) << 11 * hour + 11 * 60000 + 11111 << 8;
}

void TestClockDisplay::drawsWhatQLCDNumberDraws()
{
    QFETCH(qint64, start);
    QFETCH(qint64, step);
    QFETCH(int, steps);
    auto *ours = new ClockDisplay(nullptr);
    ClockWindow mine(ours);
    ClockWindow stock(new QLCDNumber);
    for (ClockWindow *window : {&mine, &stock}) {
        window->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window->window));
    }
    const QString zero = GameClock::format(0);
    ours->showtime(zero);
    stock.display->display(zero);
    for (int i = 0; i < steps; ++i) {
        const QString text = GameClock::format(start + i * step);
        // Counted before the texts are set, so that the wait needs a further paint of both
        // displays.
        const int mypaints = mine.counter.paints;
        const int stockpaints = stock.counter.paints;
        ours->showtime(text);
        stock.display->display(text);
        QVERIFY(QTest::qWaitFor([&] { return mine.counter.paints > mypaints && stock.counter.paints > stockpaints; }));
        QVERIFY2(mine.onscreen() == stock.onscreen(), qPrintable(text));
    }
    // A whole repaint, as when the window is uncovered, still shows every digit.
    const int mypaints = mine.counter.paints;
    const int stockpaints = stock.counter.paints;
    ours->update();
    stock.display->update();
    QVERIFY(QTest::qWaitFor([&] { return mine.counter.paints > mypaints && stock.counter.paints > stockpaints; }));
    QVERIFY(mine.onscreen() == stock.onscreen());
}

void TestClockDisplay::repaintsOnlyTheChangedDigits()
{
    auto *ours = new ClockDisplay(nullptr);
    ClockWindow mine(ours);
    mine.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mine.window));
    const int exposed = mine.counter.paints;
    ours->showtime(GameClock::format(1000));
    // The paint for this first text must be over before the spy is installed, or its area would be
    // added to the one measured.
    QVERIFY(QTest::qWaitFor([&] { return mine.counter.paints > exposed; }));

    QRect painted;
    class AreaSpy : public QObject
    {
    public:
        explicit AreaSpy(QRect *area) : area(area) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                *area |= static_cast<QPaintEvent *>(event)->rect();
            return false;
        }
        QRect *area;
    } spy(&painted);
    ours->installEventFilter(&spy);
    ours->showtime(GameClock::format(1033));
    QVERIFY(QTest::qWaitFor([&] { return !painted.isEmpty(); }));
    // The two last of twelve digits changed: far less than the whole display is drawn.
    QVERIFY2(painted.width() < ours->width() / 4, qPrintable(QString::number(painted.width())));
    // A twelfth of the 240 pixels is 20, so the painted area must reach into the place of the last
    // digit.
    QVERIFY(painted.right() >= ours->width() - 20);
}

QTEST_MAIN(TestClockDisplay)
#include "tst_clockdisplay.moc"
