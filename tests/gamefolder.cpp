#include "gamefolder.h"

#include <QDir>

GameFolder::GameFolder()
    : previous(QDir::currentPath())
{
    if (root.isValid() && QDir(root.path()).mkdir(QStringLiteral("play")))
        QDir::setCurrent(root.filePath(QStringLiteral("play")));
}

GameFolder::~GameFolder()
{
    QDir::setCurrent(previous);
}

bool GameFolder::isValid() const
{
    return root.isValid() && QDir::currentPath() == QDir(root.filePath(QStringLiteral("play"))).canonicalPath();
}

QString GameFolder::recordpath(const QString &name) const
{
    return root.filePath(name);
}

QString GameFolder::workpath(const QString &relative) const
{
    return root.filePath(QStringLiteral("play/") + relative);
}
