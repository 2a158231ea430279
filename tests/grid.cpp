// SPDX-License-Identifier: MIT
#include "grid.h"

#include <algorithm>
#include <bitset>
#include <vector>

namespace {

// One equation per square: the clicks that invert it, and whether it is black.
using Equation = std::bitset<65>;
// Bits 0 to 63 stand for the clicks and bit 64 for the right side of the equation, so n may be at
// most 8.
constexpr int constant = 64;

}

Grid::Grid(int n)
    : n(n)
    , marked(n * n, false)
{
}

int Grid::count() const
{
    return static_cast<int>(std::count(marked.begin(), marked.end(), true));
}

QVector<QPoint> Grid::squares() const
{
    QVector<QPoint> result;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (at(i, j))
                result.append(QPoint(i, j));
    return result;
}

QString Grid::text() const
{
    QString result;
    // The row is the outer loop here, unlike in squares(), so that each line of text is one row.
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i)
            result += at(i, j) ? QLatin1Char('#') : QLatin1Char('.');
        result += QLatin1Char('\n');
    }
    return result;
}

// Keeps the squares marked in exactly one of the two. Both grids must have the same size, as only
// the left one's n is used.
Grid Grid::operator^(const Grid &other) const
{
    Grid result(n);
    for (int square = 0; square < n * n; ++square)
        result.marked[square] = marked[square] != other.marked[square];
    return result;
}

// Squares beyond the edge are left out: click(3, 0, 0) marks (0, 0), (1, 0) and (0, 1).
Grid Grid::click(int n, int i, int j)
{
    Grid result(n);
    result.set(i, j, true);
    if (i > 0)
        result.set(i - 1, j, true);
    if (i < n - 1)
        result.set(i + 1, j, true);
    if (j > 0)
        result.set(i, j - 1, true);
    if (j < n - 1)
        result.set(i, j + 1, true);
    return result;
}

QVector<Grid> solutions(const Grid &black)
{
    const int n = black.size();
    const int unknowns = n * n;
    std::vector<Equation> equations(unknowns);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            Equation &equation = equations[i * n + j];
            // The clicks that invert a square are the squares a click on it inverts.
            for (const QPoint &square : Grid::click(n, i, j).squares())
                equation.set(square.x() * n + square.y());
            equation.set(constant, black.at(i, j));
        }

    std::vector<int> pivotcolumn;
    std::vector<bool> isfree(unknowns, true);
    int row = 0;
    // Row counts the pivots found so far; a column without one is skipped and stays free.
    for (int column = 0; column < unknowns && row < unknowns; ++column) {
        int pivot = row;
        while (pivot < unknowns && !equations[pivot].test(column))
            ++pivot;
        if (pivot == unknowns)
            continue;
        std::swap(equations[row], equations[pivot]);
        // Clears the column above the pivot as well as below it, so each pivot row ends with its
        // own pivot and free columns only, and no back substitution is needed.
        for (int other = 0; other < unknowns; ++other)
            if (other != row && equations[other].test(column))
                equations[other] ^= equations[row];
        pivotcolumn.push_back(column);
        isfree[column] = false;
        ++row;
    }
    // Rows below the last pivot have no clicks left; a set constant there reads 0 = 1, so the
    // board cannot be solved.
    for (int rest = row; rest < unknowns; ++rest)
        if (equations[rest].test(constant))
            return {};

    std::vector<int> freecolumns;
    for (int column = 0; column < unknowns; ++column)
        if (isfree[column])
            freecolumns.push_back(column);

    QVector<Grid> result;
    // Each value of choice is one setting of the free clicks, bit f for the f-th. Two free
    // columns, as for n = 5, give 4 solutions; none gives exactly one.
    for (unsigned choice = 0; choice < (1u << freecolumns.size()); ++choice) {
        std::vector<bool> clicks(unknowns, false);
        for (size_t f = 0; f < freecolumns.size(); ++f)
            clicks[freecolumns[f]] = (choice >> f) & 1u;
        for (size_t r = 0; r < pivotcolumn.size(); ++r) {
            // The pivot click is the constant, inverted once for each free click that is set in
            // this row.
            bool value = equations[r].test(constant);
            for (int column : freecolumns)
                if (equations[r].test(column) && clicks[column])
                    value = !value;
            clicks[pivotcolumn[r]] = value;
        }
        Grid solution(n);
        for (int square = 0; square < unknowns; ++square)
            solution.set(square / n, square % n, clicks[square]);
        result.append(solution);
    }
    return result;
}

Grid afterclicks(const Grid &black, const Grid &clicks)
{
    Grid result = black;
    // The order of the clicks does not matter, as each only inverts its squares.
    for (const QPoint &square : clicks.squares())
        result = result ^ Grid::click(black.size(), square.x(), square.y());
    return result;
}

KeyboardClicks keyboardclicks(const Grid &clicks)
{
    QVector<QPoint> squares = clicks.squares();
    // squares() goes column by column, but the keys go row by row.
    std::sort(squares.begin(), squares.end(), [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    KeyboardClicks play;
    // A reference, so that moving it leaves the last square in play.end; an empty set gives no
    // keys and (0, 0).
    QPoint &at = play.end;
    for (const QPoint &square : squares) {
        for (; at.x() < square.x(); at.rx()++)
            play.keys << Qt::Key_Right;
        for (; at.x() > square.x(); at.rx()--)
            play.keys << Qt::Key_Left;
        // Sorted rows never go back up, so there is no loop for Key_Up. The squares (2, 0) and (0,
        // 1) give Right, Right, Space, Left, Left, Down, Space.
        for (; at.y() < square.y(); at.ry()++)
            play.keys << Qt::Key_Down;
        play.keys << Qt::Key_Space;
    }
    return play;
}
