// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <Qt>
#include <QString>
#include <QVector>

// An n x n set of squares, as the board's black squares or as a set of
// clicks; i is the column from the left, j the row from the top.
class Grid
{
public:
    Grid() = default;
    explicit Grid(int n);

    int size() const { return n; }
    bool at(int i, int j) const { return marked[index(i, j)]; }
    void set(int i, int j, bool value) { marked[index(i, j)] = value; }
    int count() const;
    QVector<QPoint> squares() const;    // the marked squares as (i, j), column by column
    QString text() const;               // one line per row, '#' for a marked square

    Grid operator^(const Grid &other) const;
    bool operator==(const Grid &other) const { return n == other.n && marked == other.marked; }
    bool operator!=(const Grid &other) const { return !(*this == other); }

    // The squares one click inverts: the square itself and its four neighbours.
    static Grid click(int n, int i, int j);

private:
    int index(int i, int j) const { return i * n + j; }

    int n = 0;
    QVector<bool> marked;
};

// Every set of clicks that turns the black squares of the board white,
// found by Gaussian elimination over GF(2).
QVector<Grid> solutions(const Grid &black);

// What the board becomes after clicking every square of the set.
Grid afterclicks(const Grid &black, const Grid &clicks);

// The keys that click every square of the set from the keyboard, the focus
// starting on square (0, 0): row by row from the top, each row from the left,
// the arrows Qt::Key_Left, Qt::Key_Right and Qt::Key_Down to each square, and
// Qt::Key_Space on it; and the square the focus ends on.
struct KeyboardClicks
{
    QVector<Qt::Key> keys;
    QPoint end;
};
KeyboardClicks keyboardclicks(const Grid &clicks);
