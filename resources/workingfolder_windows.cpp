// SPDX-License-Identifier: MIT
#include "workingfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace {

// Windows' paths are the same whatever the case of their letters.
bool holds(const QString &folder, const QString &path)
{
    const QString top = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString inner = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return inner.compare(top, Qt::CaseInsensitive) == 0
           || inner.startsWith(top.endsWith(QLatin1Char('/')) ? top : top + QLatin1Char('/'), Qt::CaseInsensitive);
}

// The installer writes its uninstaller into the program folder; the zip has none.
bool installed(const QString &programfolder)
{
    return QFileInfo(QDir(programfolder).filePath(QStringLiteral(TESSARINE_UNINSTALLER))).isFile();
}

}

void chooseworkingfolder()
{
    const QString programfolder = QCoreApplication::applicationDirPath();
    const QString recordfolder = QDir::current().absoluteFilePath(QStringLiteral(".."));
    if (!holds(recordfolder, programfolder) || !installed(programfolder))
        return;
    // %LOCALAPPDATA%\<player folder>\play, as the installer makes it.
    const QString playerfolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                 + QStringLiteral("/" TESSARINE_PLAYER_FOLDER "/play");
    if (!QDir().mkpath(playerfolder) || !QDir::setCurrent(playerfolder))
        std::fprintf(stderr, "tessarine: cannot play in %s; the best times go where they went before\n",
                     qPrintable(QDir::toNativeSeparators(playerfolder)));
}
