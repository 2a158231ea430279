// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Makes the entries other than a plain file that may lie at a record's path.
// Each returns an empty text when it made the entry, else why it could not;
// unsupported() tells a system that has no such entry from a failure.
class FileKinds
{
public:
    static QString makelink(const QString &target, const QString &path);
    static QString makepipe(const QString &path);       // a named pipe without a writer
    static QString makedevice(const QString &path);     // a character device that reads empty
    static bool unsupported(const QString &reason) { return reason.startsWith(QLatin1String("unsupported: ")); }
};
