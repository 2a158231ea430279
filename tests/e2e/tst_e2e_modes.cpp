// SPDX-License-Identifier: MIT
#include "layout.h"
#include "screen.h"
#include "sessiontest.h"

#include <QFile>
#include <QtTest>

#include <algorithm>

namespace {

struct Mode
{
    const char *name;
    int size;           // index in the menu 游戏: 小, 中, 大
    int tier;           // index in the size's menu: 低阶, 中阶, 高阶
    int n;
    int k;
    const char *record;
};

const Mode modes[] = {
    {"小/低阶", 0, 0, 5, 5, "record.txt"},   {"小/中阶", 0, 1, 5, 10, "record2.txt"}, {"小/高阶", 0, 2, 5, 15, "record3.txt"},
    {"中/低阶", 1, 0, 6, 6, "record4.txt"},  {"中/中阶", 1, 1, 6, 12, "record5.txt"}, {"中/高阶", 1, 2, 6, 18, "record6.txt"},
    {"大/低阶", 2, 0, 7, 7, "record7.txt"},  {"大/中阶", 2, 1, 7, 14, "record8.txt"}, {"大/高阶", 2, 2, 7, 21, "record9.txt"},
};

void addmoderows(const QVector<int> &chosen)
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("tier");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("record");
    for (int index : chosen) {
        const Mode &mode = modes[index];
        QTest::newRow(mode.name) << mode.size << mode.tier << mode.n << mode.k << QString::fromLatin1(mode.record);
    }
}

}

class TestModes : public SessionTest
{
    Q_OBJECT

private slots:
    void modeChosenWithTheMouseSetsBoardAndRecord_data();
    void modeChosenWithTheMouseSetsBoardAndRecord();
    void modeChosenWithAltAndArrows_data();
    void modeChosenWithAltAndArrows();
    void modeChosenFromTheClickedMenuWithArrows_data();
    void modeChosenFromTheClickedMenuWithArrows();

private:
    // Chooses the row's mode, starts a game and checks the board: its size,
    // and that k clicks made it.
    void startmode(Session::Input input, XWindow *scene);
};

// The 6 x 6 and 7 x 7 click matrices are invertible, so the one solution is the
// k squares that made the puzzle. The 5 x 5 one has a null space of dimension
// 2: one of the four solutions is those k squares.
void TestModes::startmode(Session::Input input, XWindow *scene)
{
    QFETCH(int, size);
    QFETCH(int, tier);
    QFETCH(int, n);
    QFETCH(int, k);
    QVERIFY(session->choosemode(size, tier, input));
    *scene = session->startgame();
    QVERIFY(scene->isValid());
    const Grid board = session->board(*scene);
    QCOMPARE(board.size(), n);
    const QVector<Grid> ways = solutions(board);
    QCOMPARE(ways.size(), n == 5 ? 4 : 1);
    const bool madeofk = std::any_of(ways.begin(), ways.end(), [k](const Grid &way) { return way.count() == k; });
    QVERIFY2(madeofk, qPrintable(board.text()));
}

void TestModes::modeChosenWithTheMouseSetsBoardAndRecord_data()
{
    addmoderows({0, 1, 2, 3, 4, 5, 6, 7, 8});
}

void TestModes::modeChosenWithTheMouseSetsBoardAndRecord()
{
    QFETCH(QString, record);
    XWindow scene;
    startmode(Session::Input::mouse, &scene);
    if (QTest::currentTestFailed())
        return;
    const QVector<Grid> ways = solutions(session->board(scene));
    session->clickcells(scene, ways.first());
    QVERIFY(session->waitforvictory());
    QVERIFY(waitfor([&] { return session->game.folderfiles() == QStringList{record}; }));
    QFile file(session->game.recordpath(record));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(Screen::clockmsecs(QString::fromUtf8(file.readAll())) > 0);
}

void TestModes::modeChosenWithAltAndArrows_data()
{
    addmoderows({0, 1, 2, 3, 4, 5, 6, 7, 8});
}

void TestModes::modeChosenWithAltAndArrows()
{
    XWindow scene;
    startmode(Session::Input::alt, &scene);
}

void TestModes::modeChosenFromTheClickedMenuWithArrows_data()
{
    addmoderows({2, 4, 6});
}

void TestModes::modeChosenFromTheClickedMenuWithArrows()
{
    XWindow scene;
    startmode(Session::Input::menuclick, &scene);
}

QTEST_GUILESS_MAIN(TestModes)
#include "tst_e2e_modes.moc"
