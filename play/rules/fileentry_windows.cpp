// SPDX-License-Identifier: MIT
#include "fileentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <windows.h>

namespace {

std::wstring nativepath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

}

// Windows has no pipes or devices among the files of a folder: a plain file
// that is not a link is all there is to check.
bool FileEntry::openregular(QFile *file, const QString &path)
{
    const QFileInfo entry(path);
    if (entry.isSymLink() || !entry.isFile())
        return false;
    file->setFileName(path);
    return file->open(QIODevice::ReadOnly);
}

bool FileEntry::renameover(const QString &from, const QString &to)
{
    return MoveFileExW(nativepath(from).c_str(), nativepath(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}
