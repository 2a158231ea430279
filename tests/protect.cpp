// SPDX-License-Identifier: MIT
#include "protect.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString runchattr(const QString &flag, const QString &path)
{
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {flag, path});
    // False when chattr could not be started as well as when it ran longer than 10 seconds.
    if (!chattr.waitForFinished(10000))
        return QStringLiteral("chattr did not run: ") + chattr.errorString();
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    if (chattr.exitStatus() != QProcess::NormalExit || chattr.exitCode() != 0)
        return QStringLiteral("chattr failed: ") + QString::fromLocal8Bit(chattr.readAllStandardError());
    return QString();
}

}

WriteProtection::WriteProtection(const QString &path)
    : path(path)
    , asroot(geteuid() == 0)
{
    if (asroot) {
        failure = runchattr(QStringLiteral("+i"), path);
        active = failure.isEmpty();
    } else {
        // The owner keeps the right to read and enter, so a folder can still be listed while
        // nothing can be added to it.
        active = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        if (!active)
            failure = QStringLiteral("cannot change permissions of ") + path;
    }
}

WriteProtection::~WriteProtection()
{
    // Undoes only what the constructor managed to do.
    if (!active)
        return;
    if (asroot)
        runchattr(QStringLiteral("-i"), path);
    else
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The child sets the limit on itself, so the test process keeps its own. The parent reads the
// ending from the wait status; a signal other than SIGXFSZ leaves it at otherwise.
LimitedWrite runwithsizelimit(qint64 limit, bool fatal, bool (*write)())
{
    LimitedWrite result;
    const pid_t child = fork();
    if (child < 0) {
        result.unsupported = QStringLiteral("fork failed");
        return result;
    }
    if (child == 0) {
        // The default action of SIGXFSZ dumps core, which this prevents.
        const rlimit nocore{0, 0};
        setrlimit(RLIMIT_CORE, &nocore);
        rlimit small{};
        // Read first to keep the hard limit as it is; only the soft one is lowered.
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = rlim_t(limit);
        setrlimit(RLIMIT_FSIZE, &small);
        // Ignoring the signal makes a write at the limit fail with an error instead of ending the
        // child.
        std::signal(SIGXFSZ, fatal ? SIG_DFL : SIG_IGN);
        // _exit skips the exit handlers and the buffered output that the child copied from the
        // test process.
        _exit(write() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ)
        result.ending = LimitedWrite::killedatlimit;
    else if (WIFEXITED(status))
        result.ending = WEXITSTATUS(status) == 0 ? LimitedWrite::reportedsuccess : LimitedWrite::reportedfailure;
    return result;
}

namespace {

bool putwhole(const QString &path, const QByteArray &text)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // The text has to go in one write, as the kernel demands for uid_map and gid_map; a short
    // write counts as failure.
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    // close stands first so that it runs also after a failed write.
    return ::close(fd) == 0 && written;
}

// Writes to the file until the file system has no room left.
bool filltheroom(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    // A block that fits only in part still counts as progress; the next write then fails. The file
    // stays, and so keeps the room taken.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // Read before close, which could change errno.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

// A mount namespace of this process's own, where it mounts as root; its
// mounts reach no other namespace.
QString ownmounts()
{
    // Taken before unshare: in a new user namespace without a map, the process no longer sees its
    // own ids.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid == 0) {
        if (unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("unshare(CLONE_NEWNS): ") + QString::fromLocal8Bit(strerror(errno));
    } else {
        // An ordinary user may not mount, but gains that right inside a user namespace of its own.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("unshare(CLONE_NEWUSER | CLONE_NEWNS): ") + QString::fromLocal8Bit(strerror(errno));
        // The order matters: without privileges, gid_map can be written only once setgroups is
        // denied. For user 1000 the map is "0 1000 1": root inside is user 1000 outside, for one
        // id.
        if (!putwhole(QStringLiteral("/proc/self/setgroups"), "deny")
            || !putwhole(QStringLiteral("/proc/self/uid_map"), "0 " + QByteArray::number(uid) + " 1")
            || !putwhole(QStringLiteral("/proc/self/gid_map"), "0 " + QByteArray::number(gid) + " 1"))
            return QStringLiteral("cannot map the user into its namespace");
    }
    // A new namespace can still pass its mounts on to the old one where they are shared; this cuts
    // that tie before anything is mounted.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("cannot make the mounts private: ") + QString::fromLocal8Bit(strerror(errno));
    return QString();
}

// The child's side of runonfulldisk: the ending as its exit status, and on
// `report` why the disk could not be made, or what record.txt holds after the
// write and then the names in the folder, a line each.
int writeonfulldisk(const QString &folder, const QByteArray &record, bool (*write)(), int report)
{
    // Lies above the endings 0 and 1, so that runonfulldisk can tell a missing disk from a failed
    // write.
    constexpr int nodisk = 2;
    const auto tell = [report](const QByteArray &text) { return ::write(report, text.constData(), size_t(text.size())) == text.size(); };
    const QString problem = ownmounts();
    if (!problem.isEmpty()) {
        tell(problem.toLocal8Bit());
        return nodisk;
    }
    // Covers the real folder for this child alone, and goes with its namespace when the child
    // ends, so nothing has to be unmounted.
    if (mount("tessarine-full", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0) {
        tell("cannot mount a small file system: " + QByteArray(strerror(errno)));
        return nodisk;
    }
    const QDir root(folder);
    // The filler comes last, since after it there is no room for play or record.txt.
    if (!root.mkdir(QStringLiteral("play")) || !QDir::setCurrent(root.filePath(QStringLiteral("play")))
        || !putwhole(root.filePath(QStringLiteral("record.txt")), record) || !filltheroom(root.filePath(QStringLiteral("filler")))) {
        tell("cannot fill the small file system");
        return nodisk;
    }
    const int ending = write() ? 0 : 1;
    // Opened by its path after the write, so a file that was put in its place is the one read.
    QFile kept(root.filePath(QStringLiteral("record.txt")));
    QByteArray told = kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray("<unreadable>");
    // Hidden and system entries are listed too, so that a temporary file left behind shows up.
    // record.txt itself is among the names.
    for (const QString &name : root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        if (name != QLatin1String("filler") && name != QLatin1String("play"))
            told += '\n' + QFile::encodeName(name);
    return tell(told) ? ending : nodisk;
}

}

FullDiskWrite runonfulldisk(const QString &folder, const QByteArray &record, bool (*write)())
{
    FullDiskWrite result;
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) {
        result.failure = QStringLiteral("pipe failed");
        return result;
    }
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        _exit(writeonfulldisk(folder, record, write, channel[1]));
    }
    ::close(channel[1]);
    QByteArray told;
    char buffer[4096];
    // Ends when the child's write end closes, which is why the parent closes its own copy first.
    // Reading before waitpid keeps a child with much to tell from blocking on a full pipe.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, int(got));
    ::close(channel[0]);
    int status = 0;
    // A failed fork ends up here too, after a read that got nothing.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        result.failure = QStringLiteral("the child that writes on the full disk did not end normally");
        return result;
    }
    if (WEXITSTATUS(status) > 1) {
        result.failure = QString::fromLocal8Bit(told);
        return result;
    }
    result.ending = WEXITSTATUS(status) == 0 ? LimitedWrite::reportedsuccess : LimitedWrite::reportedfailure;
    // The first line is the record, so the record must hold no line break: "12\nrecord.txt" gives
    // the record 12 and one name left.
    const QList<QByteArray> lines = told.split('\n');
    result.record = lines.first();
    for (const QByteArray &name : lines.mid(1))
        result.left.append(QFile::decodeName(name));
    return result;
}

QString endlessfile(QString *)
{
    // Reads as zero bytes without end; the argument is not touched.
    return QStringLiteral("/dev/zero");
}
