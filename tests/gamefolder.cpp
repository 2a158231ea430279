#include "gamefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

GameFolder::GameFolder()
    : previous(QDir::currentPath())
{
    if (root.isValid() && QDir(root.path()).mkdir(QStringLiteral("play")))
        QDir::setCurrent(root.filePath(QStringLiteral("play")));
}

GameFolder::~GameFolder()
{
    QDir::setCurrent(previous);
    for (auto made = madeoutside.crbegin(); made != madeoutside.crend(); ++made)
        QFileInfo(*made).isDir() ? QDir().rmdir(*made) : QFile::remove(*made);
}

bool GameFolder::isValid() const
{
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
    for (QString folder = QFileInfo(target).absolutePath(); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).absolutePath())
        missingfolders.prepend(folder);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    if (outside)
        madeoutside << missingfolders;
    if (!QFile::copy(source, target))
        return false;
    if (outside)
        madeoutside << target;
    return true;
}
