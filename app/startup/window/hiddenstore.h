// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

// Memory: 3.8 MiB less once a game is started (docs/performance.md#start-up-pieces).
// A hidden window keeps the picture of itself that it is drawn into, as large
// as the window (3.8 MiB for 1100 x 900). This gives it back whenever the
// window is hidden; the toolkit draws the whole window afresh when it is
// shown again, as it does anyway after a window was unmapped.
class HiddenStore : public QObject
{
public:
    explicit HiddenStore(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
