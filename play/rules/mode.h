// SPDX-License-Identifier: MIT
#pragma once

// One mode of the menu 游戏: the board it deals, the menu action that chooses
// it, and the file of its best time. The texts are UTF-8.
struct Mode
{
    int n;                  // squares per side
    int k;                  // squares that make a puzzle
    const char *action;     // the action's object name in mainwindow.ui
    const char *size;       // the menu the action is in: 小, 中 or 大
    const char *tier;       // the action's text: 低阶, 中阶 or 高阶
    const char *record;     // the best-time file, as RecordFile opens it

    static constexpr int count = 9;
    // In the order of the menus: 小, 中, 大, each with 低阶, 中阶, 高阶. The
    // record files are stored data: a changed name loses the players' best times.
    static const Mode all[count];

    static const Mode *find(int n, int k);     // nullptr for a board of no mode
};
