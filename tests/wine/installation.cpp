// SPDX-License-Identifier: MIT
#include "installation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

const QString uninstallkey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessarine");

QMap<QString, QByteArray> filesbeneath(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (QDirIterator found(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); found.hasNext();) {
        QFile file(found.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(file.fileName()), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

QString filetext(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
