#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary game folder: the working directory is its subfolder "play", so
// the best-time files land in the folder itself. The old working directory
// comes back when the folder goes.
class GameFolder
{
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder &) = delete;
    GameFolder &operator=(const GameFolder &) = delete;

    bool isValid() const;
    QString recordpath(const QString &name) const;  // where "../<name>" lands
    QString workpath(const QString &relative) const;

private:
    QTemporaryDir root;
    QString previous;
};
