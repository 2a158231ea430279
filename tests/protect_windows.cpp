// SPDX-License-Identifier: MIT
#include "protect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <windows.h>
#include <aclapi.h>

namespace {

// Wine's own ntdll exports this function and the one of Windows does not. The module is loaded in
// every process, so the handle is there.
bool underwine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::wstring nativepath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Denies everyone the right to add or remove entries of the folder; returns
// the folder's old access list in *saved.
QString denyentries(const QString &folder, PSECURITY_DESCRIPTOR *saved)
{
    std::wstring name = nativepath(folder);
    PACL old = nullptr;
    // The list in old points into *saved, so it is not freed by itself and lasts only as long as
    // *saved does.
    DWORD status = GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                         nullptr, nullptr, &old, nullptr, saved);
    if (status != ERROR_SUCCESS)
        return QStringLiteral("cannot read the access list of %1: error %2").arg(folder).arg(status);
    wchar_t everyone[] = L"EVERYONE";
    EXPLICIT_ACCESSW deny = {};
    // The right to delete children is denied as well, or entries could still be removed through
    // the folder.
    deny.grfAccessPermissions = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD;
    deny.grfAccessMode = DENY_ACCESS;
    deny.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    deny.Trustee.ptstrName = everyone;
    PACL denied = nullptr;
    // Builds a new list from the old entries and the denial, leaving the old list as it was for
    // restoreentries.
    status = SetEntriesInAclW(1, &deny, old, &denied);
    if (status == ERROR_SUCCESS)
        status = SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                       nullptr, nullptr, denied, nullptr);
    // Reached on success and failure alike; LocalFree does nothing with null.
    LocalFree(denied);
    // Holds the result of the last call made, so one test covers both. *saved stays set on failure
    // too, and the destructor frees it.
    if (status != ERROR_SUCCESS)
        return QStringLiteral("cannot deny writing into %1: error %2").arg(folder).arg(status);
    return QString();
}

// Puts back the list that denyentries found. As there, old points into saved, which has to outlive
// the call.
void restoreentries(const QString &folder, PSECURITY_DESCRIPTOR saved)
{
    std::wstring name = nativepath(folder);
    BOOL present = FALSE, defaulted = FALSE;
    PACL old = nullptr;
    if (GetSecurityDescriptorDacl(saved, &present, &old, &defaulted))
        SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, old, nullptr);
}

}

// A file gets the read-only attribute; a folder an access list that lets
// nobody add or remove its entries (Windows ignores a folder's read-only
// attribute).
WriteProtection::WriteProtection(const QString &path)
    : path(path)
    , asroot(false)
{
    // A path that does not exist is no folder either, so it comes here, and the failure of
    // setPermissions reports it.
    if (!QFileInfo(path).isDir()) {
        active = QFile::setPermissions(path, QFile::ReadOwner);
        if (!active)
            failure = QStringLiteral("cannot set the read-only attribute of ") + path;
        return;
    }
    if (underwine()) {
        // Leaves active false and the failure empty, so a caller must ask unsupported() as well as
        // error().
        unsupportedreason = QStringLiteral("Wine does not enforce the access list of a folder (and Windows "
                                           "ignores a folder's read-only attribute): no folder is unwritable here");
        return;
    }
    failure = denyentries(path, &savedsecurity);
    // The guard counts as active only if the new list was set, so the destructor never restores a
    // folder that was not changed.
    active = failure.isEmpty();
}

WriteProtection::~WriteProtection()
{
    // Asks again what the path is, so the entry must still be there, and of the same kind, when
    // the guard goes.
    if (active && QFileInfo(path).isDir())
        restoreentries(path, savedsecurity);
    else if (active)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Comes after restoreentries, which reads from this block. For a file, or under Wine, it is
    // null.
    LocalFree(savedsecurity);
}

LimitedWrite runwithsizelimit(qint64, bool, bool (*)())
{
    LimitedWrite result;
    // The write is not run at all, and the ending stays at otherwise, so the caller has to look at
    // this text first.
    result.unsupported = QStringLiteral("Windows has no per-process limit on the size of the files a program writes");
    return result;
}

FullDiskWrite runonfulldisk(const QString &, const QByteArray &, bool (*)())
{
    FullDiskWrite result;
    // As with the size limit, neither the folder nor the write is touched.
    result.unsupported = QStringLiteral("Windows has no file system that a program can make full for itself");
    return result;
}

QString endlessfile(QString *unsupported)
{
    *unsupported = QStringLiteral("Windows has no file that never ends (its NUL device reads empty)");
    // An empty path means there is no such file; the reason is in *unsupported, so the caller must
    // pass a valid pointer.
    return QString();
}
