// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// What the drivers of the Windows packages share about an installation.

// The player's uninstall entry, beneath HKCU.
extern const QString uninstallkey;
// How long Wine may take to start a program or show a window on a loaded machine.
constexpr int windowmsecs = 120000;

// The files beneath a folder, as paths relative to it, with the digests of their contents.
QMap<QString, QByteArray> filesbeneath(const QString &folder);
QString filetext(const QString &path);     // empty when it cannot be read
