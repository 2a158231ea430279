// SPDX-License-Identifier: MIT
#include "gamewindows.h"

#include "layout.h"

#include <algorithm>

namespace {

template<typename Predicate>
QVector<XWindow> visiblewindows(Desktop &desktop, Predicate wanted)
{
    QVector<XWindow> windows = desktop.visiblewindows();
    windows.erase(std::remove_if(windows.begin(), windows.end(), [&](const XWindow &window) { return !wanted(window); }),
                  windows.end());
    return windows;
}

}

bool isgamewindow(const XWindow &window)
{
    // The start and play windows share gametitle, so a title alone cannot tell them apart; Session
    // compares ids for that.
    return window.title == Layout::gametitle || window.title == Layout::tutorialtitle;
}

QVector<XWindow> gamewindows(Desktop &desktop)
{
    return visiblewindows(desktop, isgamewindow);
}

QVector<XWindow> popups(Desktop &desktop)
{
    // Popups are found by exclusion: a visible window with any title but these three counts as
    // one.
    return visiblewindows(desktop, [](const XWindow &window) {
        return !isgamewindow(window) && window.title != Layout::victorytitle;
    });
}

XWindow waitforgamewindow(Desktop &desktop, const QString &title, const QString &notid, int timeoutms)
{
    XWindow found;
    waitfor([&] {
        const QVector<XWindow> windows = gamewindows(desktop);
        // Assigned anew at each look, so a window seen earlier is not returned after a timeout.
        // While two windows are visible during a change, the wait goes on.
        found = windows.size() == 1 && windows.first().title == title && windows.first().id != notid ? windows.first() : XWindow();
        return found.isValid();
    }, timeoutms);
    return found;
}
