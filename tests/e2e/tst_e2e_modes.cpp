// SPDX-License-Identifier: MIT
#include "layout.h"
#include "mode.h"
#include "screen.h"
#include "sessiontest.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <algorithm>

namespace {

// The table is in the order of the menus, three tiers to a size.
void addmoderows(const QVector<int> &chosen)
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("tier");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("record");
    for (int index : chosen) {
        const Mode &mode = Mode::all[index];
        const QString record = QFileInfo(QString::fromLatin1(mode.record)).fileName();
        QTest::addRow("%s/%s", mode.size, mode.tier) << index / 3 << index % 3 << mode.n << mode.k << record;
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
