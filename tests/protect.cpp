// SPDX-License-Identifier: MIT
#include "protect.h"

#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Takes write access away through the immutable attribute for root and through permission bits for
// other users; the destructor undoes the same route, and only if it took hold. runchattr returns
// an empty string on success, so the error text also decides whether the guard is active. Apart
// from that, runwithsizelimit forks a child for one write and reads the outcome from how the child
// ended.
QString runchattr(const QString &flag, const QString &path)
{
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {flag, path});
    if (!chattr.waitForFinished(10000))
        return QStringLiteral("chattr did not run: ") + chattr.errorString();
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
        active = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        if (!active)
            failure = QStringLiteral("cannot change permissions of ") + path;
    }
}

WriteProtection::~WriteProtection()
{
    if (!active)
        return;
    if (asroot)
        runchattr(QStringLiteral("-i"), path);
    else
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

LimitedWrite runwithsizelimit(qint64 limit, bool fatal, bool (*write)())
{
    LimitedWrite result;
    const pid_t child = fork();
    if (child < 0) {
        result.unsupported = QStringLiteral("fork failed");
        return result;
    }
    if (child == 0) {
        // SIGXFSZ dumps core by default; the zero limit keeps a killed child from leaving a core
        // file.
        const rlimit nocore{0, 0};
        setrlimit(RLIMIT_CORE, &nocore);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = rlim_t(limit);
        setrlimit(RLIMIT_FSIZE, &small);
        // When the signal is ignored, a write past the limit fails with an error instead of ending
        // the child.
        std::signal(SIGXFSZ, fatal ? SIG_DFL : SIG_IGN);
        // _exit skips the exit handlers and buffered output that the child inherited from its
        // parent.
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

QString endlessfile(QString *)
{
    return QStringLiteral("/dev/zero");
}
