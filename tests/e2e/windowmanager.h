// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QTemporaryDir>

class Desktop;

// Openbox on a test's own display, as a player's desktop has a window
// manager: it gives a window that is shown the keyboard, as a screen reader
// expects. Its settings are Debian's, in a home of its own.
class WindowManager
{
public:
    explicit WindowManager(Desktop &desktop);   // managing the display, or isRunning() is false
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    bool isRunning() const { return running; }
    QString log();

private:
    QTemporaryDir home;
    QProcess process;
    bool running = false;
};
