// SPDX-License-Identifier: MIT
#include "board.h"
#include "expectedmessages.h"
#include "firstdeal.h"
#include "mode.h"

#include <QtTest>

#include <random>
#include <set>
#include <utility>

namespace {

using Cells = std::set<std::pair<int, int>>;

// `n` is set before resetboard, which whitens only the n x n block and leaves the entries around
// it as they were.
Board whiteboard(int n)
{
    Board board;
    board.n = n;
    board.resetboard();
    return board;
}

Cells blackcells(const Board &board)
{
    Cells cells;
    // An entry of 0 is black. Entries outside the block may hold anything, so they are left out.
    for (int i = 0; i < Board::capacity; ++i)
        for (int j = 0; j < Board::capacity; ++j)
            if (board.board[i][j] == 0 && i < board.n && j < board.n)
                cells.insert({i, j});
    return cells;
}

// The board that clicking every pending square of `board` once would undo.
Board expectedfrompending(const Board &board)
{
    Board expected = whiteboard(board.n);
    // Toggles can be made in any order with the same result, so scan order stands for whatever
    // order the clicks had.
    for (int i = 0; i < board.n; ++i)
        for (int j = 0; j < board.n; ++j)
            if (board.solution[i][j])
                expected.toggle(i, j);
    return expected;
}

// Compares colours only, not the pending or scramble marks. The size is taken from `a`, so both
// boards must have the same n.
bool sameblock(const Board &a, const Board &b)
{
    for (int i = 0; i < a.n; ++i)
        for (int j = 0; j < a.n; ++j)
            if (a.board[i][j] != b.board[i][j])
                return false;
    return true;
}

int marked(const Board &board)
{
    int count = 0;
    // Adds up the entries themselves, so the count holds as long as each is 0 or 1.
    for (int i = 0; i < board.n; ++i)
        for (int j = 0; j < board.n; ++j)
            count += board.scramble[i][j];
    return count;
}

}

class TestBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toggleInvertsTheCrossOnTheBoard_data();
    void toggleInvertsTheCrossOnTheBoard();
    void toggleLeavesEntriesOutsideTheBlockAlone();
    void toggleTwiceIsIdentity();
    void puzzleMarksExactlyKDistinctSquares_data();
    void puzzleMarksExactlyKDistinctSquares();
    void singleInnerSquareMakesABlackCross();
    void restoreBringsBackTheStartingBoard();
    void allWhiteLooksAtEverySquareOfTheBlock_data();
    void allWhiteLooksAtEverySquareOfTheBlock();
    void firstPendingFollowsScanOrder();
    void firstPendingOnEmptySetIsNone();
    void hintPressesThePendingSquaresInScanOrder();
    void equalSeedsGiveEqualPuzzles();
    void boardAlwaysMatchesPendingSquares();
};

void TestBoard::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestBoard::toggleInvertsTheCrossOnTheBoard_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<QVector<QPoint>>("inverted");
    // The first number is the column and the second the row, both from 0. A corner inverts 3
    // squares, an edge square 4 and an inner one 5: (2, 0) on the top edge has no neighbour at (2,
    // -1).
    QTest::newRow("top-left corner") << 5 << 0 << 0 << QVector<QPoint>{{0, 0}, {1, 0}, {0, 1}};
    QTest::newRow("bottom-right corner") << 5 << 4 << 4 << QVector<QPoint>{{4, 4}, {3, 4}, {4, 3}};
    QTest::newRow("next to the top-left corner") << 5 << 1 << 1 << QVector<QPoint>{{1, 1}, {0, 1}, {2, 1}, {1, 0}, {1, 2}};
    QTest::newRow("top edge") << 5 << 2 << 0 << QVector<QPoint>{{2, 0}, {1, 0}, {3, 0}, {2, 1}};
    QTest::newRow("left edge") << 6 << 0 << 3 << QVector<QPoint>{{0, 3}, {1, 3}, {0, 2}, {0, 4}};
    QTest::newRow("inner square") << 7 << 3 << 2 << QVector<QPoint>{{3, 2}, {2, 2}, {4, 2}, {3, 1}, {3, 3}};
    QTest::newRow("last column of a 7 board") << 7 << 6 << 5 << QVector<QPoint>{{6, 5}, {5, 5}, {6, 4}, {6, 6}};
}

void TestBoard::toggleInvertsTheCrossOnTheBoard()
{
    QFETCH(int, n);
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(QVector<QPoint>, inverted);
    Board board = whiteboard(n);
    board.toggle(i, j);
    Cells expected;
    // A set makes the order of the listed points irrelevant.
    for (const QPoint &p : inverted)
        expected.insert({p.x(), p.y()});
    QCOMPARE(blackcells(board), expected);
}

void TestBoard::toggleLeavesEntriesOutsideTheBlockAlone()
{
    Board board;
    // The whole array is filled before the block is reset, so a toggle that reaches past the
    // block, such as one at (4, 0) touching (5, 0), would alter a 7.
    for (auto &column : board.board)
        for (int &entry : column)
            entry = 7;
    board.n = 5;
    board.resetboard();
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            board.toggle(i, j);
    for (int i = 0; i < Board::capacity; ++i)
        for (int j = 0; j < Board::capacity; ++j)
            if (i >= 5 || j >= 5)
                QCOMPARE(board.board[i][j], 7);
}

void TestBoard::toggleTwiceIsIdentity()
{
    Board board = firstdeal(6, 12, 4242);
    const Board before = board;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            board.toggle(i, j);
            board.toggle(i, j);
            QVERIFY(sameblock(board, before));
        }
}

void TestBoard::puzzleMarksExactlyKDistinctSquares_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    for (const Mode &mode : Mode::all)
        QTest::addRow("%s/%s", mode.size, mode.tier) << mode.n << mode.k;
    // With k equal to n * n, 25 or 64, each square must be drawn exactly once; a repeated draw
    // would leave the count short.
    QTest::newRow("every square of 5") << 5 << 25;
    QTest::newRow("every square of 8") << 8 << 64;
    QTest::newRow("no square") << 5 << 0;
}

void TestBoard::puzzleMarksExactlyKDistinctSquares()
{
    QFETCH(int, n);
    QFETCH(int, k);
    for (unsigned seed : {0u, 1u, 43199u, 86399u}) {
        const Board board = firstdeal(n, k, seed);
        QCOMPARE(marked(board), k);
        QVERIFY(sameblock(board, expectedfrompending(board)));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                QCOMPARE(board.solution[i][j], board.scramble[i][j]);
    }
}

void TestBoard::singleInnerSquareMakesABlackCross()
{
    for (unsigned seed = 0; seed < 200; ++seed) {
        const Board board = firstdeal(5, 1, seed);
        const std::optional<Square> square = board.firstpending();
        QVERIFY(square);
        if (square->i == 0 || square->i == 4 || square->j == 0 || square->j == 4)
            continue;
        const Cells cross = {{square->i, square->j}, {square->i - 1, square->j}, {square->i + 1, square->j},
                             {square->i, square->j - 1}, {square->i, square->j + 1}};
        QCOMPARE(blackcells(board), cross);
        return;
    }
    QFAIL("no seed of 200 drew an inner square");
}

void TestBoard::restoreBringsBackTheStartingBoard()
{
    Board board = firstdeal(7, 14, 777);
    const Board start = board;
    board.click(0, 0);
    board.click(3, 4);
    board.click(6, 6);
    board.click(3, 4);
    QVERIFY(!sameblock(board, start));
    board.restore();
    QVERIFY(sameblock(board, start));
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            QCOMPARE(board.solution[i][j], board.scramble[i][j]);
            QCOMPARE(board.scramble[i][j], start.scramble[i][j]);
        }
}

void TestBoard::allWhiteLooksAtEverySquareOfTheBlock_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<bool>("white");
    QTest::newRow("5: top-left corner") << 5 << 0 << 0 << false;
    QTest::newRow("5: bottom row") << 5 << 2 << 4 << false;
    QTest::newRow("6: bottom-left corner") << 6 << 0 << 5 << false;
    QTest::newRow("7: bottom-right corner") << 7 << 6 << 6 << false;
    QTest::newRow("5: last column") << 5 << 4 << 1 << false;
    // Row 5 is just past rows 0 to 4, so a black entry there must not count.
    QTest::newRow("5: below the block") << 5 << 2 << 5 << true;
    QTest::newRow("7: right of the block") << 7 << 7 << 3 << true;
}

// A white board with one black square at (i, j).
void TestBoard::allWhiteLooksAtEverySquareOfTheBlock()
{
    QFETCH(int, n);
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(bool, white);
    Board board = whiteboard(n);
    QVERIFY(board.allwhite());
    // Written directly, since a toggle would blacken the neighbours too and hide a square that
    // allwhite fails to look at.
    board.board[i][j] = 0;
    QCOMPARE(board.allwhite(), white);
}

void TestBoard::firstPendingFollowsScanOrder()
{
    Board board = whiteboard(6);
    // Marked in the reverse of the expected order, so the answer cannot come from the order of
    // marking. The scan takes the first index as the outer one: (1, 2), then (1, 5), then (3, 0).
    board.solution[3][0] = true;
    board.solution[1][5] = true;
    board.solution[1][2] = true;
    QCOMPARE(board.firstpending(), std::optional<Square>(Square{1, 2}));
    board.solution[1][2] = false;
    QCOMPARE(board.firstpending(), std::optional<Square>(Square{1, 5}));
    board.solution[1][5] = false;
    QCOMPARE(board.firstpending(), std::optional<Square>(Square{3, 0}));
}

void TestBoard::firstPendingOnEmptySetIsNone()
{
    Board board = whiteboard(5);
    QVERIFY(!board.firstpending());
    board.solution[6][6] = true;  // outside the 5 x 5 block
    QVERIFY(!board.firstpending());
}

void TestBoard::hintPressesThePendingSquaresInScanOrder()
{
    Board board = whiteboard(6);
    board.solution[3][0] = true;
    board.solution[1][5] = true;
    board.solution[1][2] = true;
    for (const Square square : {Square{1, 2}, Square{1, 5}, Square{3, 0}}) {
        Board pressed = board;
        pressed.toggle(square.i, square.j);
        QCOMPARE(board.hint(), std::optional<Square>(square));
        QVERIFY(!board.solution[square.i][square.j]);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                QCOMPARE(board.board[i][j], pressed.board[i][j]);
    }
    const Board done = board;
    QVERIFY(!board.hint());
    QVERIFY(!board.allwhite());
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            QCOMPARE(board.board[i][j], done.board[i][j]);
}

void TestBoard::equalSeedsGiveEqualPuzzles()
{
    const Board first = firstdeal(7, 21, 36000);
    const Board second = firstdeal(7, 21, 36000);
    const Board other = firstdeal(7, 21, 36001);
    QVERIFY(sameblock(first, second));
    QVERIFY(!sameblock(first, other));
}

// Random clicks and hints, as the play scene makes them: the board must always
// be the white board toggled at the pending squares, and following the hints
// must always end on a white board.
void TestBoard::boardAlwaysMatchesPendingSquares()
{
    std::mt19937 random(20261218);
    for (int game = 0; game < 60; ++game) {
        const int n = 5 + game % 3;
        Board board = firstdeal(n, n * (1 + game % 3), static_cast<unsigned>(random() % 86400));
        for (int step = 0; step < 500; ++step) {
            const unsigned action = random() % 10;
            if (action < 7) {
                board.click(static_cast<int>(random() % n), static_cast<int>(random() % n));
            } else if (action < 9) {
                board.hint();
            } else {
                board.restore();
            }
            QVERIFY2(sameblock(board, expectedfrompending(board)), qPrintable(QString("game %1 step %2").arg(game).arg(step)));
        }
        for (int press = 0; press < n * n && board.hint(); ++press)
            ;
        QVERIFY(board.allwhite());
    }
}

QTEST_APPLESS_MAIN(TestBoard)
#include "tst_board.moc"
