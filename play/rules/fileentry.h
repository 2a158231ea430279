// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFile;

// The few file operations whose safe form differs between Linux and Windows.
// Both act on the folder entry at the path itself, never on what a link there
// names.
class FileEntry
{
public:
    // Opens the path for reading only when its entry is a regular file: never
    // through a link, and never waiting on a pipe or opening a device.
    static bool openregular(QFile *file, const QString &path);
    // Puts the file `from` in the place of the entry `to`, in one step: a link
    // at `to` is replaced, what it names is left alone.
    static bool renameover(const QString &from, const QString &to);
};
