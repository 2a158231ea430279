// SPDX-License-Identifier: MIT
#include "workarea.h"

#include <windows.h>

namespace {

// A function of user32.dll that older Windows may lack; null there.
template <typename Function>
Function user32(const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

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
    const SetContext set = user32<SetContext>("SetThreadDpiAwarenessContext");
    HANDLE previous = nullptr;
};

// Qt gives even a window of fixed size the thick frame of a resizable one.
constexpr DWORD windowstyle = WS_OVERLAPPEDWINDOW;

// The monitor's own resolution, as Qt takes it (GetDpiForMonitor exists from
// Windows 8.1 on; before, every monitor has the system's).
int monitordpi(HMONITOR monitor)
{
    using GetDpi = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    if (const HMODULE shcore = LoadLibraryW(L"shcore.dll")) {
        const auto getdpi = reinterpret_cast<GetDpi>(reinterpret_cast<void *>(GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT x = 0;
        UINT y = 0;
        const bool answered = getdpi && SUCCEEDED(getdpi(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y));
        FreeLibrary(shcore);
        if (answered && x > 0)
            return static_cast<int>(x);
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

QRect rectangle(const RECT &rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

}

// The primary monitor, where Qt opens the first window.
ScreenFacts screenfacts()
{
    const MonitorPixels pixels;
    const HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info))
        return {};
    ScreenFacts facts;
    facts.dpi = monitordpi(monitor);
    facts.screen = rectangle(info.rcMonitor);
    facts.workarea = rectangle(info.rcWork);
    facts.frame = windowframe(facts.dpi);
    return facts;
}

// Windows draws the frame at the monitor's resolution (AdjustWindowRectExForDpi
// exists from Windows 10 1607 on; before, the frame is the system's).
QMargins windowframe(int dpi)
{
    using AdjustForDpi = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
    static const auto adjustfordpi = user32<AdjustForDpi>("AdjustWindowRectExForDpi");
    RECT frame = {0, 0, 0, 0};
    const bool adjusted = adjustfordpi ? adjustfordpi(&frame, windowstyle, FALSE, 0, static_cast<UINT>(dpi))
                                       : AdjustWindowRectEx(&frame, windowstyle, FALSE, 0);
    if (!adjusted)
        return QMargins();
    return QMargins(-frame.left, -frame.top, frame.right, frame.bottom);
}
