// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaType>
#include <QPoint>

class MyPushButton;

// The ways a player's mouse or keyboard, or the program, presses a cell.
enum class CellInput {
    leftclick, rightclick, middleclick,
    dragoff,        // a left press dragged off the cell and released there
    dragback,       // a left press dragged off the cell and back before the release
    space, enter,   // the key on the focused cell
    click,          // QAbstractButton::click()
    animateclick,   // QAbstractButton::animateClick()
};
Q_DECLARE_METATYPE(CellInput)

// Presses the cell with `input`, the mouse at `at` within the cell; a drag
// goes off to the cell's left. Returns once the cell has handled the input.
void press(MyPushButton *cell, CellInput input, QPoint at = QPoint(40, 40));
