// SPDX-License-Identifier: MIT
// A Windows console program for the tests under Wine: lists the visible
// top-level windows of the desktop, one a line: the window's handle, its
// owner's handle (0 for none) and its extended style, all in hexadecimal,
// then its title in UTF-8, separated by tabs.
#include <windows.h>

#include <cstdio>

namespace {

BOOL CALLBACK listwindow(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    char utf8[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%llx\t%llx\t%lx\t%s\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetWindow(window, GW_OWNER))),
                static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_EXSTYLE)), utf8);
    return TRUE;
}

}

int main()
{
    EnumWindows(listwindow, 0);
    return 0;
}
