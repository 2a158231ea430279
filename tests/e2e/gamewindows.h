// SPDX-License-Identifier: MIT
#pragma once

#include "desktop.h"
#include "screen.h"

#include <QVector>

// The game's windows on a desktop, told apart by their titles.
bool isgamewindow(const XWindow &window);       // the start, play or rules window
QVector<XWindow> gamewindows(Desktop &desktop);  // those of them that are visible
QVector<XWindow> popups(Desktop &desktop);       // the visible menus and message boxes but the victory box
// The one visible window of the game once it has the title and an id other
// than `notid`; an invalid window when none comes within `timeoutms`.
XWindow waitforgamewindow(Desktop &desktop, const QString &title, const QString &notid, int timeoutms);

// The board once two looks in a row (screenshots of the play scene) show the
// same whole board; a null grid when none settles in time.
template <typename Look>
Grid steadyboard(Look look, int timeoutms = 15000)
{
    Grid previous;
    Grid current;
    const auto steady = [&] {
        previous = current;
        current = Screen::readboard(look());
        return current.size() > 0 && current == previous;
    };
    return waitfor(steady, timeoutms) ? current : Grid();
}
