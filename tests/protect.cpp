#include "protect.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace {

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
