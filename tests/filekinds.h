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

// Tells whether anything opened the entry at a path since the watch began;
// opening a named pipe or a device can have effects of its own.
class OpenWatch
{
public:
    explicit OpenWatch(const QString &path);
    ~OpenWatch();
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    QString problem() const { return failure; }     // empty while it watches; see FileKinds::unsupported
    bool opened() const;

private:
    int descriptor = -1;
    QString failure;
};
