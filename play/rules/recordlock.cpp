// SPDX-License-Identifier: MIT
#include "recordlock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

// The lock is on the record's folder: the record itself is replaced by each
// write, and a lock file of its own would stay behind.
RecordLock::RecordLock(const QString &recordpath)
    : handle(-1)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(recordpath).path());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const QDeadlineTimer deadline(waitms);
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
            heldelsewhere = errno == EWOULDBLOCK;
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    handle = fd;
}

RecordLock::~RecordLock()
{
    if (isheld())
        ::close(int(handle));
}

bool RecordLock::isheld() const
{
    return handle >= 0;
}

bool RecordLock::busy() const
{
    return heldelsewhere;
}
