// SPDX-License-Identifier: MIT
#pragma once

#include "board.h"

#include <QString>

#include <optional>

// The board that a player's inputs must have made, worked out apart from the
// game's model: which squares are black, which are still to click for the
// solution, and the squares the puzzle was made of.
struct ExpectedBoard
{
    int n = 5;
    int k = 5;
    bool black[Board::capacity][Board::capacity] = {};
    bool pending[Board::capacity][Board::capacity] = {};
    bool scramble[Board::capacity][Board::capacity] = {};

    void choosemode(int size, int tier);    // size and tier counted from 0, as in the menus
    void toggle(int i, int j);
    void click(int i, int j);
    void deal(const Board &model);          // takes the puzzle the game has drawn
    void restore();
    std::optional<Square> firstpending() const;
    bool allwhite() const;
    QString differencefrom(const Board &model) const;   // empty when the model agrees
};
