// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

class Desktop;
class WinePrefix;

// What the drivers of the Windows packages share about an installation.

// The player's uninstall entry, beneath HKCU.
extern const QString uninstallkey;
// How long Wine may take to start a program or show a window on a loaded machine.
constexpr int windowmsecs = 120000;

// Where the installer puts things for the player of a prefix, as Windows paths.
class Installation
{
public:
    bool read(WinePrefix &prefix);      // false unless the player's folders lie on C:
    QString programfolder() const;
    QString gamefolder() const;         // the best times, and the game's working folder "play"
    QString shortcut() const;           // the Start-menu shortcut

private:
    QString localappdata;
    QString appdata;
};

// A path of this machine as Wine's Windows programs see it, on drive Z:.
QString windowspath(const QString &unixpath);

// The files beneath a folder, as paths relative to it, with the digests of their contents.
QMap<QString, QByteArray> filesbeneath(const QString &folder);

// Keeps the desktop's latest screenshots of the failed test in a folder
// beneath `failures`, named after the test and its data row, and returns it.
QString keepfailure(Desktop &desktop, const QString &failures);
