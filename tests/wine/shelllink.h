// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// What a Windows shortcut (.lnk) file says: the program it starts, the folder
// it starts it in, its arguments and its comment. A null target when the file
// cannot be read as a shortcut.
struct ShellLink
{
    QString target;
    QString workingfolder;
    QString arguments;
    QString description;
    int showcommand = 0;

    static ShellLink read(const QString &path);
};
