// SPDX-License-Identifier: MIT
#include "gamefolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// Windows removes no file that a program holds open, and another test that
// shows the pictures may hold one open for a moment.
void removewhenfree(const QString &path)
{
    // Retries for at most ten seconds; a path that does not exist ends the loop at once.
    const QDeadlineTimer deadline(10000);
    while (!QFile::remove(path) && QFileInfo::exists(path) && !deadline.hasExpired())
        QThread::msleep(10);
}

}

GameFolder::GameFolder()
    : previous(QDir::currentPath())
{
    if (root.isValid() && QDir(root.path()).mkdir(QStringLiteral("play")))
        QDir::setCurrent(root.filePath(QStringLiteral("play")));
}

GameFolder::~GameFolder()
{
    // Leave the folder first, as Windows removes no folder that is a process's current one.
    QDir::setCurrent(previous);
    // Backwards, so that files go before their folders and inner folders before outer ones; rmdir
    // takes only empty folders.
    for (auto made = madeoutside.crbegin(); made != madeoutside.crend(); ++made) {
        if (QFileInfo(*made).isDir())
            QDir().rmdir(*made);
        else
            removewhenfree(*made);
    }
}

bool GameFolder::isValid() const
{
    // canonicalPath() resolves symbolic links, and is empty if the folder is missing.
    return root.isValid() && QDir::currentPath() == QDir(root.filePath(QStringLiteral("play"))).canonicalPath();
}

QString GameFolder::recordpath(const QString &name) const
{
    return root.filePath(name);
}

bool GameFolder::place(const QString &path, const QString &source)
{
    const QString target = QDir(root.filePath(QStringLiteral("play"))).absoluteFilePath(path);
    const bool outside = !target.startsWith(root.path() + QLatin1Char('/'));
    QStringList missingfolders;
    // Climbs to the nearest existing folder, listing the outermost missing one first: a, then a/b.
    for (QString folder = QFileInfo(target).absolutePath(); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).absolutePath())
        missingfolders.prepend(folder);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    // Noted before the copy, so the destructor removes these folders even if copying fails.
    if (outside)
        madeoutside << missingfolders;
    if (!QFile::copy(source, target))
        return false;
    if (outside)
        madeoutside << target;
    return true;
}
