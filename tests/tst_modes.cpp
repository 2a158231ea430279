// SPDX-License-Identifier: MIT
#include "mode.h"

#include <QtTest>

// The one place the table of the modes is written out: the record file names
// are what the players' best times are stored under.
class TestModes : public QObject
{
    Q_OBJECT

private slots:
    void tableHoldsTheNineModesInMenuOrder_data();
    void tableHoldsTheNineModesInMenuOrder();
    void eachBoardFindsItsMode_data();
    void eachBoardFindsItsMode();
};

void TestModes::tableHoldsTheNineModesInMenuOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("tier");
    QTest::addColumn<QString>("record");
    // In each size k is n times the tier: 5, 10, 15, then 6, 12, 18, then 7, 14, 21. The action
    // numbers run the other way, through the three sizes of one tier first, so action_3 is
    // followed by action_6 here. The first record file carries no number; the rest count from 2 to
    // 9.
    QTest::newRow("small low") << 0 << 5 << 5 << "action_3" << "小" << "低阶" << "../record.txt";
    QTest::newRow("small middle") << 1 << 5 << 10 << "action_6" << "小" << "中阶" << "../record2.txt";
    QTest::newRow("small high") << 2 << 5 << 15 << "action_9" << "小" << "高阶" << "../record3.txt";
    QTest::newRow("medium low") << 3 << 6 << 6 << "action_4" << "中" << "低阶" << "../record4.txt";
    QTest::newRow("medium middle") << 4 << 6 << 12 << "action_7" << "中" << "中阶" << "../record5.txt";
    QTest::newRow("medium high") << 5 << 6 << 18 << "action_10" << "中" << "高阶" << "../record6.txt";
    QTest::newRow("large low") << 6 << 7 << 7 << "action_5" << "大" << "低阶" << "../record7.txt";
    QTest::newRow("large middle") << 7 << 7 << 14 << "action_8" << "大" << "中阶" << "../record8.txt";
    QTest::newRow("large high") << 8 << 7 << 21 << "action_11" << "大" << "高阶" << "../record9.txt";
}

void TestModes::tableHoldsTheNineModesInMenuOrder()
{
    QFETCH(int, index);
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(QString, action);
    QFETCH(QString, size);
    QFETCH(QString, tier);
    QFETCH(QString, record);
    // Checked before the table is indexed, so a shorter table fails here and is not read past its
    // end.
    QCOMPARE(Mode::count, 9);
    const Mode &mode = Mode::all[index];
    QCOMPARE(mode.n, n);
    QCOMPARE(mode.k, k);
    QCOMPARE(QString::fromLatin1(mode.action), action);
    QCOMPARE(QString::fromUtf8(mode.size), size);
    QCOMPARE(QString::fromUtf8(mode.tier), tier);
    QCOMPARE(QString::fromLatin1(mode.record), record);
}

void TestModes::eachBoardFindsItsMode_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("index");     // in the table, -1 for none
    // These rows take n and k from the table, so they test the search and not the numbers, which
    // the test above pins down.
    for (int index = 0; index < Mode::count; ++index) {
        const Mode &mode = Mode::all[index];
        QTest::addRow("%s/%s", mode.size, mode.tier) << mode.n << mode.k << index;
    }
    // Three ways to miss: n fits but k does not, both numbers occur in the table but not in one
    // entry, and neither belongs to a mode.
    QTest::newRow("no such mode") << 5 << 6 << -1;
    QTest::newRow("k of another size") << 6 << 5 << -1;
    QTest::newRow("eight squares a side") << 8 << 8 << -1;
}

void TestModes::eachBoardFindsItsMode()
{
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(int, index);
    const Mode *found = Mode::find(n, k);
    // Pointers are compared, not contents: the search must return the table's own entry, not an
    // equal copy, and null when there is none.
    QCOMPARE(found, index < 0 ? nullptr : &Mode::all[index]);
}

// No application object is made, as the tests need just the table and strings.
QTEST_APPLESS_MAIN(TestModes)
#include "tst_modes.moc"
