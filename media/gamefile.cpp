// SPDX-License-Identifier: MIT
#include "gamefile.h"

#include <QCoreApplication>
#include <QDir>

// Resolves a relative path against the program's folder; an absolute path comes back unchanged.
QString gamefile(const QString &path)
{
    if (!QDir::isRelativePath(path))
        return path;
    return gamefile(path, QCoreApplication::applicationDirPath());
}

QString gamefile(const QString &path, const QString &programfolder)
{
    if (!QDir::isRelativePath(path))
        return path;
    // cleanPath folds the dots: /opt/game with ../a.ogg gives /opt/a.ogg.
    return QDir::cleanPath(programfolder + QLatin1Char('/') + path);
}
