// SPDX-License-Identifier: MIT
#include "filekinds.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QString outcome(int result, const QString &what)
{
    if (result == 0)
        return QString();
    return QStringLiteral("cannot make %1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

}

QString FileKinds::makelink(const QString &target, const QString &path)
{
    return outcome(symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), path);
}

QString FileKinds::makepipe(const QString &path)
{
    return outcome(mkfifo(QFile::encodeName(path).constData(), 0600), path);
}

// The null device's numbers: a node of one's own, so that nothing can happen
// to the machine's /dev/null.
QString FileKinds::makedevice(const QString &path)
{
    if (geteuid() != 0)
        return QStringLiteral("unsupported: only root may make a device node");
    return outcome(mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)), path);
}
