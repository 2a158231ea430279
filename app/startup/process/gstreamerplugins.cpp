// SPDX-License-Identifier: MIT
#include "gstreamerplugins.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QSysInfo>

namespace {

// Redirects GStreamer to a plug-in folder beside the program and to a separate registry file,
// through two environment variables. usegameplugins returns without a change at the first
// condition that fails, and sets both variables together at the end, so the folder is not used
// with another registry.
bool playersetupgstreamer()
{
    for (const char *name : {"GST_PLUGIN_SYSTEM_PATH", "GST_PLUGIN_SYSTEM_PATH_1_0", "GST_REGISTRY", "GST_REGISTRY_1_0"}) {
        // A variable that is set but empty counts as the player's choice too.
        if (qEnvironmentVariableIsSet(name))
            return true;
    }
    return false;
}

// The player's cache folder, as the XDG base directories name it; none where
// neither variable names an absolute path.
QString cachefolder()
{
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset variable reads as an empty string, which is not absolute, so it is passed over just
    // as a relative path is.
    if (QDir::isAbsolutePath(cache))
        return cache;
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return home + QStringLiteral("/.cache");
    return QString();
}

// Before the application object there is no applicationDirPath().
QString programfolder()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return program.isEmpty() ? QString() : QFileInfo(program).path();
}

}

void usegameplugins()
{
    if (playersetupgstreamer())
        return;
    const QString cache = cachefolder();
    const QString program = programfolder();
    if (cache.isEmpty() || program.isEmpty())
        return;
    const QString plugins = program + QStringLiteral("/" TESSARINE_GSTREAMER_FOLDER);
    // exists() follows links, so a link whose target is gone counts as missing.
    if (!QFileInfo::exists(plugins + QStringLiteral("/" TESSARINE_GSTREAMER_CORE_PLUGIN)))
        return;
    // The architecture in the name, as in "registry.x86_64.bin", keeps builds for different
    // processors from sharing one registry.
    const QString registry = cache + QStringLiteral("/tessarine/gstreamer-1.0/registry.")
        + QSysInfo::buildCpuArchitecture() + QStringLiteral(".bin");
    qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", QFile::encodeName(plugins));
    qputenv("GST_REGISTRY_1_0", QFile::encodeName(registry));
}
