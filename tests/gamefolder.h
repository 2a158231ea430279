// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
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
    // Copies a file to where the game finds it at `path`, resolved against the
    // working directory as the game resolves it: beneath it for a relative
    // path, the path itself for an absolute one ("C:/Users/..." on Windows).
    // What it puts outside the folder goes when the folder goes.
    bool place(const QString &path, const QString &source);

private:
    QTemporaryDir root;
    QString previous;
    QStringList madeoutside;  // files and then folders, in the order made
};
