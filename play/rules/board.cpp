// SPDX-License-Identifier: MIT
#include "board.h"

void Board::invert(int i, int j)
{
    board[i][j] = 1 - board[i][j];
}

void Board::toggle(int i, int j)
{
    invert(i, j);
    if (i > 0)
        invert(i - 1, j);
    if (i < n - 1)
        invert(i + 1, j);
    if (j > 0)
        invert(i, j - 1);
    if (j < n - 1)
        invert(i, j + 1);
}

void Board::resetboard()
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            board[i][j] = 1;
            scramble[i][j] = false;
        }
}

// Within one second the generator goes on where it stopped instead of
// starting again, so that puzzles dealt in quick succession differ.
void Board::seed(unsigned secondsofday)
{
    if (seededsecond == secondsofday)
        return;
    random.seed(secondsofday);
    seededsecond = secondsofday;
}

void Board::drawscramble()
{
    int marked = 0;
    while (marked < k) {
        const int i = static_cast<int>(random() % static_cast<unsigned>(n));
        const int j = static_cast<int>(random() % static_cast<unsigned>(n));
        if (!scramble[i][j]) {
            scramble[i][j] = true;
            ++marked;
        }
    }
}

void Board::randomscramble(unsigned secondsofday)
{
    seed(secondsofday);
    drawscramble();
}

void Board::replayscramble()
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (scramble[i][j])
                toggle(i, j);
            solution[i][j] = scramble[i][j];
        }
}

// A new puzzle never repeats the one it replaces: while its board is the
// replaced puzzle's starting board, it is drawn again from the same generator.
// With no square or every square to mark, a mode has one puzzle only.
void Board::redrawifsame(const Board &replaced)
{
    if (replaced.n != n || k == 0 || k == n * n)
        return;
    Board replacedstart = replaced;
    replacedstart.restore();
    while (sameboard(replacedstart)) {
        resetboard();
        drawscramble();
        replayscramble();
    }
}

bool Board::sameboard(const Board &other) const
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (board[i][j] != other.board[i][j])
                return false;
    return true;
}

void Board::restore()
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            board[i][j] = 1;
    replayscramble();
}

void Board::click(int i, int j)
{
    toggle(i, j);
    solution[i][j] = !solution[i][j];
}

bool Board::allwhite() const
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (board[i][j] == 0)
                return false;
    return true;
}

std::optional<Square> Board::firstpending() const
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (solution[i][j])
                return Square{i, j};
    return std::nullopt;
}

std::optional<Square> Board::hint()
{
    const std::optional<Square> square = firstpending();
    if (square) {
        toggle(square->i, square->j);
        solution[square->i][square->j] = false;
    }
    return square;
}
