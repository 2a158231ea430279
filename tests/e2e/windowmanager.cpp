// SPDX-License-Identifier: MIT
#include "windowmanager.h"

#include "desktop.h"

namespace {

// Starts openbox on the desktop's display with a temporary home, and counts it as running once the
// root window names a window manager. The two waits in the constructor each get this limit, and an
// early return leaves isRunning() false.
constexpr int startmsecs = 20000;

}

WindowManager::WindowManager(Desktop &desktop)
{
    if (!home.isValid() || !desktop.isRunning())
        return;
    // Begins empty, so openbox gets just the six variables set here and looks for its user
    // settings in the temporary home.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("DISPLAY"), desktop.environment().value(QStringLiteral("DISPLAY")));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!process.waitForStarted(startmsecs))
        return;
    // A window manager names itself on the root window once it manages the display.
    running = waitfor([&] {
        QString answer;
        // An openbox that has ended stops the polling at once; the state check after the wait then
        // makes the result false.
        return process.state() != QProcess::Running
            || (desktop.run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &answer)
                && answer.contains(QLatin1String("window id")));
    }, startmsecs) && process.state() == QProcess::Running;
}

WindowManager::~WindowManager()
{
    endprocess(process);
}

QString WindowManager::log()
{
    // Takes the output out of the process, so a second call returns just what came since.
    return QString::fromUtf8(process.readAll());
}
