// SPDX-License-Identifier: MIT
#include "filekinds.h"

#include <QDir>

#include <windows.h>

QString FileKinds::makelink(const QString &target, const QString &path)
{
    const std::wstring link = QDir::toNativeSeparators(path).toStdWString();
    const std::wstring named = QDir::toNativeSeparators(target).toStdWString();
    // The flag lets an account without administrator rights make the link where Windows is in
    // developer mode.
    if (CreateSymbolicLinkW(link.c_str(), named.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return QString();
    // Carries the prefix whatever the error number, so unsupported() is true for each failure
    // here.
    return QStringLiteral("unsupported: no symbolic link can be made here (error %1)").arg(GetLastError());
}

QString FileKinds::makepipe(const QString &)
{
    return QStringLiteral("unsupported: Windows keeps its named pipes out of the folders of files");
}

QString FileKinds::makedevice(const QString &)
{
    return QStringLiteral("unsupported: Windows keeps its devices out of the folders of files");
}

// The failure is set from the start, so problem() is never empty here.
OpenWatch::OpenWatch(const QString &)
    : failure(QStringLiteral("unsupported: no watch of the opens of an entry here"))
{
}

OpenWatch::~OpenWatch() = default;

bool OpenWatch::opened() const
{
    // Says nothing about real opens; a caller has to ask problem() first.
    return false;
}
