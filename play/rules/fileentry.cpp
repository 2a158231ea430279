// SPDX-License-Identifier: MIT
#include "fileentry.h"

#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool FileEntry::openregular(QFile *file, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Looked at before the open: opening a device can have effects of its own.
    struct stat entry = {};
    if (lstat(name.constData(), &entry) != 0 || !S_ISREG(entry.st_mode))
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The entry may have been swapped since it was looked at.
    struct stat opened = {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool FileEntry::renameover(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
