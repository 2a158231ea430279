// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Speed: 2 to 3 ms of the first frame (docs/performance.md#start-up-pieces).
// Runs a piece of work once, right after the first paint of a window: for
// what the first frame does not show, so that it does not wait for it.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *window, std::function<void()> work);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> work;
};
