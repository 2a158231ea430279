// SPDX-License-Identifier: MIT
#include "mode.h"

// Modes are found by a linear search over this fixed table. The pointer handed out leads into the
// table itself, so it stays valid while the game runs and is not to be deleted; 5 and 6, in no
// row, give nullptr.
const Mode Mode::all[count] = {
    // Record files beside the working folder: docs/architecture.md#behaviour-kept-on-purpose.
    {5, 5, "action_3", "小", "低阶", "../record.txt"},
    {5, 10, "action_6", "小", "中阶", "../record2.txt"},
    {5, 15, "action_9", "小", "高阶", "../record3.txt"},
    {6, 6, "action_4", "中", "低阶", "../record4.txt"},
    {6, 12, "action_7", "中", "中阶", "../record5.txt"},
    {6, 18, "action_10", "中", "高阶", "../record6.txt"},
    {7, 7, "action_5", "大", "低阶", "../record7.txt"},
    {7, 14, "action_8", "大", "中阶", "../record8.txt"},
    {7, 21, "action_11", "大", "高阶", "../record9.txt"},
};

const Mode *Mode::find(int n, int k)
{
    for (const Mode &mode : all)
        if (mode.n == n && mode.k == k)
            return &mode;
    return nullptr;
}
