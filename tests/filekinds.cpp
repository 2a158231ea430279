// SPDX-License-Identifier: MIT
#include "filekinds.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Empty text for 0, else a text made from errno, so the system call must be the last thing run
// before this reads it.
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
    // Tested first, because the "unsupported: " prefix is what unsupported() looks for; a mknod
    // that fails for root gets the "cannot make" text and counts as a failure.
    if (geteuid() != 0)
        return QStringLiteral("unsupported: only root may make a device node");
    return outcome(mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)), path);
}

OpenWatch::OpenWatch(const QString &path)
    : descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // The add is skipped when there is no descriptor, so errno belongs to the call that failed.
    // IN_DONT_FOLLOW watches a link itself, not its target.
    if (descriptor < 0 || inotify_add_watch(descriptor, QFile::encodeName(path).constData(), IN_OPEN | IN_DONT_FOLLOW) < 0)
        failure = QStringLiteral("cannot watch %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

OpenWatch::~OpenWatch()
{
    if (descriptor >= 0)
        close(descriptor);
}

// The kernel queues the event within the open itself.
bool OpenWatch::opened() const
{
    alignas(inotify_event) char events[4096];
    // The descriptor does not block, so an empty queue gives -1 at once. Reading takes the events
    // out: a second call tells only of later opens.
    return read(descriptor, events, sizeof events) > 0;
}
