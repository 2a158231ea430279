#include "winegame.h"

#include "desktop.h"
#include "wineprefix.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

WineGame::WineGame(WinePrefix &prefix)
    : prefix(prefix)
{
    QObject::connect(&process, &QProcess::readyReadStandardError, [this] { errors += process.readAllStandardError(); });
}

WineGame::~WineGame()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(5000);
}

// Wine takes the Unix working directory of the process it starts as the
// Windows program's current folder.
bool WineGame::start(const QString &program, const QString &workingfolder)
{
    QProcessEnvironment environment = prefix.environment();
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all,+loaddll"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(prefix.unixpath(workingfolder));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("wine"), {program});
    return process.waitForStarted(15000);
}

bool WineGame::isRunning() const
{
    return process.state() == QProcess::Running;
}

bool WineGame::waitforexit(int *exitcode)
{
    if (!waitfor([this] { return process.state() == QProcess::NotRunning; }, 60000))
        return false;
    *exitcode = process.exitCode();
    return process.exitStatus() == QProcess::NormalExit;
}

QByteArray WineGame::log()
{
    QCoreApplication::processEvents();
    errors += process.readAllStandardError();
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
        if (!dlls.contains(path, Qt::CaseInsensitive))
            dlls.append(path);
    }
    return dlls;
}

QStringList WineGame::openfiles() const
{
    QStringList targets;
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(process.processId()));
    for (const QFileInfo &link : descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        targets.append(QFileInfo(link.symLinkTarget()).canonicalFilePath());
    return targets;
}
