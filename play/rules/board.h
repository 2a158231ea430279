// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <random>

// One square of the board: i is the column counted from the left, j the row
// counted from the top.
struct Square
{
    int i;
    int j;
    bool operator==(const Square &other) const { return i == other.i && j == other.j; }
};

// The rules of the puzzle, free of any widget. Arrays hold 8 x 8 entries of
// which the n x n block is in use; every loop runs i outer and j inner.
class Board
{
public:
    static constexpr int capacity = 8;

    int board[capacity][capacity] = {};         // 1 = white, 0 = black
    bool scramble[capacity][capacity] = {};     // the squares that made the puzzle
    bool solution[capacity][capacity] = {};     // the squares still to click
    int n = 5;                                  // squares per side
    int k = 5;                                  // squares that make a puzzle

    void toggle(int i, int j);
    void resetboard();
    void seed(unsigned secondsofday);
    void drawscramble();
    void randomscramble(unsigned secondsofday);
    void replayscramble();
    void redrawifsame(const Board &replaced);
    void restore();
    void click(int i, int j);
    bool allwhite() const;
    std::optional<Square> firstpending() const;
    // The hint: presses the first square still to click, in scan order, and
    // takes it off the squares to click; the square pressed, or none when
    // nothing is left to click.
    std::optional<Square> hint();

private:
    void invert(int i, int j);
    bool sameboard(const Board &other) const;

    std::mt19937 random;
    std::optional<unsigned> seededsecond;      // the second the generator was last seeded with
};
