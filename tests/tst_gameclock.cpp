// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "gameclock.h"

#include <QtTest>

// Checks the text of the clock and its counting. GameClock::format makes twelve characters of a
// number of milliseconds and starts again at zero after a day, while elapsed goes on counting from
// the last start. One test really sleeps; the one past a day gives the clock a time source of its
// own, so that a day goes by at once.
class TestGameClock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formatIsFixedWidth_data();
    void formatIsFixedWidth();
    void textOrderIsTimeOrder();
    void unstartedClockReadsZero();
    void clockCountsElapsedTime();
    void elapsedTimeGoesOnPastADay();
};

void TestGameClock::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestGameClock::formatIsFixedWidth_data()
{
    QTest::addColumn<qint64>("msecs");
    QTest::addColumn<QString>("text");
    const qint64 day = GameClock::day;
    QTest::newRow("zero") << qint64(0) << "00:00:00:000";
    QTest::newRow("one millisecond") << qint64(1) << "00:00:00:001";
    QTest::newRow("a minute and 7.25 s") << qint64(67250) << "00:01:07:250";
    QTest::newRow("largest of a day") << day - 1 << "23:59:59:999";
    QTest::newRow("wraps at 24 hours") << day << "00:00:00:000";
    // 3723004 is 3600000 + 2 * 60000 + 3 * 1000 + 4, hence 01:02:03:004.
    QTest::newRow("counts on after the wrap") << day + 3723004 << "01:02:03:004";
    QTest::newRow("two days and a bit") << 2 * day + 10 << "00:00:00:010";
}

void TestGameClock::formatIsFixedWidth()
{
    QFETCH(qint64, msecs);
    QFETCH(QString, text);
    QCOMPARE(GameClock::format(msecs), text);
    QCOMPARE(GameClock::format(msecs).size(), 12);
}

void TestGameClock::textOrderIsTimeOrder()
{
    const qint64 samples[] = {0, 9, 10, 99, 100, 999, 1000, 59999, 60000, 3599999, 3600000, 36000000, 86399999};
    // Each sample meets each other one in both orders, and itself, where neither may be less.
    // Leading zeros make this work: 099 sorts before 100. The samples stay below a day, where the
    // text would wrap.
    for (qint64 a : samples)
        for (qint64 b : samples)
            QCOMPARE(GameClock::format(a) < GameClock::format(b), a < b);
}

void TestGameClock::unstartedClockReadsZero()
{
    const GameClock clock;
    QCOMPARE(clock.elapsed(), qint64(0));
    QCOMPARE(GameClock::format(clock.elapsed()), QStringLiteral("00:00:00:000"));
}

void TestGameClock::clockCountsElapsedTime()
{
    GameClock clock;
    clock.start();
    QTest::qSleep(60);
    const qint64 first = clock.elapsed();
    // Only a lower bound, as a sleep can last longer than asked.
    QVERIFY2(first >= 60, qPrintable(QString::number(first)));
    QVERIFY(GameClock::format(clock.elapsed()) >= QStringLiteral("00:00:00:060"));
    clock.start();
    QVERIFY(clock.elapsed() < first);
}

// The text wraps after a day, the elapsed time does not.
void TestGameClock::elapsedTimeGoesOnPastADay()
{
    qint64 now = 5000;
    // The variable is captured by reference, so changing it moves the clock's time. Its start at
    // 5000 shows that elapsed is a difference and not the source's value.
    GameClock clock([&now] { return now; });
    QCOMPARE(clock.elapsed(), qint64(0));
    clock.start();
    now += GameClock::day + 3723004;
    QCOMPARE(clock.elapsed(), GameClock::day + 3723004);
    QCOMPARE(GameClock::format(clock.elapsed()), QStringLiteral("01:02:03:004"));
    clock.start();
    QCOMPARE(clock.elapsed(), qint64(0));
}

QTEST_APPLESS_MAIN(TestGameClock)
#include "tst_gameclock.moc"
