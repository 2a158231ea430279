// SPDX-License-Identifier: MIT
#include "workarea.h"

#include <windows.h>

namespace {

// Qt makes the game aware of each monitor's own resolution when it starts;
// until then Windows answers in pixels scaled to the system's. For the time of
// one question this thread asks as Qt will (SetThreadDpiAwarenessContext
// exists from Windows 10 1607 on; before, the answer is taken as it comes).
class MonitorPixels
{
public:
    MonitorPixels()
    {
        if (set)
            previous = set(permonitoraware);
    }
    ~MonitorPixels()
    {
        if (set && previous)
            set(previous);
    }
    MonitorPixels(const MonitorPixels &) = delete;
    MonitorPixels &operator=(const MonitorPixels &) = delete;

private:
    using SetContext = HANDLE(WINAPI *)(HANDLE);
    const HANDLE permonitoraware = reinterpret_cast<HANDLE>(-3);   // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE
    const SetContext set = reinterpret_cast<SetContext>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
    HANDLE previous = nullptr;
};

// Qt gives even a window of fixed size the thick frame of a resizable one.
constexpr DWORD windowstyle = WS_OVERLAPPEDWINDOW;

}

// The work area of the primary monitor, where Qt opens the first window.
QRect workarea()
{
    const MonitorPixels pixels;
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info))
        return QRect();
    const RECT &work = info.rcWork;
    return QRect(work.left, work.top, work.right - work.left, work.bottom - work.top);
}

QMargins windowframe()
{
    const MonitorPixels pixels;
    RECT frame = {0, 0, 0, 0};
    if (!AdjustWindowRectEx(&frame, windowstyle, FALSE, 0))
        return QMargins();
    return QMargins(-frame.left, -frame.top, frame.right, frame.bottom);
}
