// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// The files a test makes and the game leaves, read and written whole.

// What filecontent gives where no file can be read, as where there is none.
extern const QByteArray unreadable;

QByteArray filecontent(const QString &path);
QString filetext(const QString &path);      // the content as UTF-8; empty where no file can be read
// Whether the file at `path` now holds exactly `content`.
bool putfile(const QString &path, const QByteArray &content);
