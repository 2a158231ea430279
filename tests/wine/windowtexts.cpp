// SPDX-License-Identifier: MIT
// A Windows console program for the tests under Wine: lists the visible
// top-level windows of the desktop and, beneath each, its visible controls,
// one a line in UTF-8, fields separated by tabs:
//   window <TAB> title
//   control <TAB> identifier <TAB> class <TAB> text
// with each line break of a text written as \n and each tab as \t.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring &text)
{
    std::string out;
    for (const wchar_t character : text) {
        if (character == L'\r')
            continue;
        if (character == L'\n' || character == L'\t') {
            out += character == L'\n' ? "\\n" : "\\t";
            continue;
        }
        char bytes[8] = {};
        const int length = WideCharToMultiByte(CP_UTF8, 0, &character, 1, bytes, sizeof bytes, nullptr, nullptr);
        out.append(bytes, length > 0 ? length : 0);
    }
    return out;
}

// The text of a window of another process, which WM_GETTEXT carries across.
std::wstring textof(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return std::wstring();
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG, 5000, &copied))
        return std::wstring();
    text.resize(copied);
    return text;
}

BOOL CALLBACK listcontrol(HWND control, LPARAM)
{
    if (!IsWindowVisible(control))
        return TRUE;
    wchar_t type[128] = {};
    GetClassNameW(control, type, 128);
    std::printf("control\t%d\t%s\t%s\n", GetDlgCtrlID(control), utf8(type).c_str(), utf8(textof(control)).c_str());
    return TRUE;
}

BOOL CALLBACK listwindow(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    std::printf("window\t%s\n", utf8(textof(window)).c_str());
    EnumChildWindows(window, listcontrol, 0);
    return TRUE;
}

}

int main()
{
    EnumWindows(listwindow, 0);
    return 0;
}
