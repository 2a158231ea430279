// SPDX-License-Identifier: MIT
#include "winegame.h"

#include "desktop.h"
#include "wineprefix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Returns nothing when the file cannot be read, for instance because the process ended after /proc
// was listed; gamepid() then finds no match and moves on.
QByteArray procfile(qint64 pid, const char *file)
{
    QFile info(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    return info.open(QIODevice::ReadOnly) ? info.readAll() : QByteArray();
}

}

WineGame::WineGame(WinePrefix &prefix)
    : prefix(prefix)
{
    QObject::connect(&launcher, &QProcess::readyReadStandardError, [this] { errors += launcher.readAllStandardError(); });
}

WineGame::~WineGame()
{
    // This ends the launcher alone. The game is a separate process, which the prefix's destructor
    // ends through wineserver.
    if (launcher.state() == QProcess::NotRunning)
        return;
    launcher.kill();
    launcher.waitForFinished(5000);
}

// Wine takes the Unix working directory of the process it starts as the
// Windows program's current folder.
bool WineGame::start(const QString &program, const QString &workingfolder)
{
    // The part after the last backslash, such as "tessarine.exe", is what gamepid() looks for.
    name = program.section(QLatin1Char('\\'), -1);
    QProcessEnvironment environment = prefix.environment();
    // Replaces the prefix's plain "-all", which would silence the lines that loadeddlls() reads.
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all,+loaddll"));
    // A Windows GUI program built with Qt may otherwise send its messages to the debugger instead
    // of standard error.
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    launcher.setProcessEnvironment(environment);
    launcher.setWorkingDirectory(prefix.unixpath(workingfolder));
    launcher.setStandardOutputFile(QProcess::nullDevice());
    launcher.start(QStringLiteral("wine"), {program});
    // True means that the wine command has started; gamepid() can still be 0 for a while.
    return launcher.waitForStarted(15000);
}

// Linux keeps the first 15 bytes of a process's name.
qint64 WineGame::gamepid()
{
    // The kernel ends comm with a newline, so it is part of the comparison. "tessarine.exe" has 13
    // bytes and is not cut.
    const QByteArray wanted = name.toUtf8().left(15) + '\n';
    // Tells this game from one of the same name in another prefix. The environment's entries are
    // split at their zero bytes and compared whole, so a longer path does not match.
    const QByteArray ownprefix = "WINEPREFIX=" + prefix.folder().toUtf8();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (numeric && procfile(pid, "comm") == wanted && procfile(pid, "environ").split('\0').contains(ownprefix))
            return pid;
    }
    return 0;
}

bool WineGame::isRunning()
{
    return gamepid() != 0;
}

bool WineGame::waitforexit(int *exitcode)
{
    // Both must be gone, as either process may outlast the other; the exit code is then read from
    // the launcher.
    if (!waitfor([this] { return gamepid() == 0 && launcher.state() == QProcess::NotRunning; }, 60000))
        return false;
    *exitcode = launcher.exitCode();
    return launcher.exitStatus() == QProcess::NormalExit;
}

QByteArray WineGame::log()
{
    QCoreApplication::processEvents();
    errors += launcher.readAllStandardError();
    return errors;
}

// Lines such as
//   0024:trace:loaddll:build_module Loaded L"C:\\users\\...\\Qt5Core.dll" at 0000000068880000: native
QStringList WineGame::loadeddlls()
{
    static const QRegularExpression loaded(QStringLiteral("Loaded L\"((?:[^\"\\\\]|\\\\.)*)\" at \\S+: native"));
    QStringList dlls;
    for (QRegularExpressionMatchIterator found = loaded.globalMatch(QString::fromUtf8(log())); found.hasNext();) {
        QString path = found.next().captured(1);
        path.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        if (path.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive) && !dlls.contains(path, Qt::CaseInsensitive))
            dlls.append(path);
    }
    return dlls;
}

QStringList WineGame::openfiles()
{
    QStringList targets;
    const qint64 pid = gamepid();
    if (pid == 0)
        return targets;
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    // QDir::System keeps links whose target is no file, such as pipes and sockets; these come out
    // as empty strings.
    for (const QFileInfo &link : descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        targets.append(QFileInfo(link.symLinkTarget()).canonicalFilePath());
    return targets;
}
