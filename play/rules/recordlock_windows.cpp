// SPDX-License-Identifier: MIT
#include "recordlock.h"

#include <QDeadlineTimer>
#include <QDir>

#include <chrono>
#include <thread>
#include <windows.h>

// The lock is "<record>.lock", opened for this game alone and deleted by the
// system as it is closed, also when the game dies. Another game that finds it
// open, or still being deleted, tries again.
RecordLock::RecordLock(const QString &recordpath)
    : handle(-1)
{
    const std::wstring lockpath = QDir::toNativeSeparators(recordpath + QStringLiteral(".lock")).toStdWString();
    const QDeadlineTimer deadline(waitms);
    for (;;) {
        const HANDLE opened = CreateFileW(lockpath.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (opened != INVALID_HANDLE_VALUE) {
            handle = reinterpret_cast<qintptr>(opened);
            return;
        }
        const DWORD error = GetLastError();
        const bool beingdeleted = error == ERROR_ACCESS_DENIED && GetFileAttributesW(lockpath.c_str()) != INVALID_FILE_ATTRIBUTES;
        if ((error != ERROR_SHARING_VIOLATION && !beingdeleted) || deadline.hasExpired()) {
            heldelsewhere = error == ERROR_SHARING_VIOLATION || beingdeleted;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

RecordLock::~RecordLock()
{
    if (isheld())
        CloseHandle(reinterpret_cast<HANDLE>(handle));
}

bool RecordLock::isheld() const
{
    return handle != -1;
}

bool RecordLock::busy() const
{
    return heldelsewhere;
}
