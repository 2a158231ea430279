// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

// The button of one board square, 80 x 80, showing the square's colour.
// Space and Enter press it; the arrow keys ask the board to move the focus.
class MyPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit MyPushButton(QWidget *parent);

    void flip();
    void showcolour(int colour);

    int state;  // 1 = white, 0 = black
    int col;    // column of the square, counted from the left
    int row;    // row of the square, counted from the top

signals:
    // An arrow key: the focus should go di columns and dj rows on.
    void step(int di, int dj);

protected:
    // Runs once for every completed click, whether by mouse, keyboard or
    // click(), before clicked() is emitted: the cell has inverted itself by the
    // time the board hears of the click, and only then.
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent *event) override;
};
