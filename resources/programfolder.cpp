// SPDX-License-Identifier: MIT
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>

// The first overload hands a relative path to the second with the running application's folder,
// which joins and cleans it: ../a from /opt/b gives /opt/a.
QString inprogramfolder(const QString &path)
{
    if (!QDir::isRelativePath(path))
        return path;
    return inprogramfolder(path, QCoreApplication::applicationDirPath());
}

QString inprogramfolder(const QString &path, const QString &programfolder)
{
    if (!QDir::isRelativePath(path))
        return path;
    return QDir::cleanPath(programfolder + QLatin1Char('/') + path);
}
