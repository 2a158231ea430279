// SPDX-License-Identifier: MIT
#include "expectedboard.h"

// Replays the inputs on its own arrays, to be compared with the game's model. The mode comes
// first: size 1 and tier 2 give n 6 and k 18. The arrays are untouched by that, so deal() must
// follow; it copies the puzzle and has restore() build the black and pending squares from it. Then
// click() keeps both up to date.
void ExpectedBoard::choosemode(int size, int tier)
{
    n = 5 + size;
    k = n * (tier + 1);
}

void ExpectedBoard::toggle(int i, int j)
{
    const int around[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto &offset : around) {
        const int x = i + offset[0];
        const int y = j + offset[1];
        if (x >= 0 && x < n && y >= 0 && y < n)
            black[x][y] = !black[x][y];
    }
}

void ExpectedBoard::click(int i, int j)
{
    toggle(i, j);
    pending[i][j] = !pending[i][j];
}

void ExpectedBoard::deal(const Board &model)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            scramble[i][j] = model.scramble[i][j];
    restore();
}

void ExpectedBoard::restore()
{
    // All squares are cleared before any toggle, since a toggle also reaches neighbours that a
    // single combined loop would clear again later.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            black[i][j] = false;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (scramble[i][j])
                toggle(i, j);
            pending[i][j] = scramble[i][j];
        }
}

std::optional<Square> ExpectedBoard::firstpending() const
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (pending[i][j])
                return Square{i, j};
    return std::nullopt;
}

bool ExpectedBoard::allwhite() const
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (black[i][j])
                return false;
    return true;
}

QString ExpectedBoard::differencefrom(const Board &model) const
{
    if (model.n != n || model.k != k)
        return QStringLiteral("mode %1/%2, expected %3/%4").arg(model.n).arg(model.k).arg(n).arg(k);
    int marked = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            marked += scramble[i][j];
            // The model holds 0 for black and 1 for white, the reverse of the flag here.
            if (model.board[i][j] != (black[i][j] ? 0 : 1))
                return QStringLiteral("square %1,%2 has colour %3").arg(i).arg(j).arg(model.board[i][j]);
            if (model.solution[i][j] != pending[i][j])
                return QStringLiteral("square %1,%2 is %3 of the solution").arg(i).arg(j).arg(model.solution[i][j] ? "part" : "not part");
            if (model.scramble[i][j] != scramble[i][j])
                return QStringLiteral("the puzzle changed at %1,%2").arg(i).arg(j);
        }
    // The puzzle was copied from the game, so its number of squares is checked against the mode
    // separately.
    if (marked != k)
        return QStringLiteral("a puzzle of %1 squares, expected %2").arg(marked).arg(k);
    return QString();
}
