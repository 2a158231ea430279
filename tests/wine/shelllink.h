// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// What a Windows shortcut (.lnk) file says, as lnkinfo (Debian's
// liblnk-utils) reads it: the program it starts, the folder it starts it in,
// its arguments, its comment, its icon, and how it shows the window. A null
// target when lnkinfo cannot read the file as a shortcut.
struct ShellLink
{
    QString target;
    QString workingfolder;
    QString arguments;
    QString description;
    QString icon;
    int iconindex = 0;
    int showcommand = 0;

    static ShellLink read(const QString &path);
};
