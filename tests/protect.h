// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Makes a file or folder unwritable, also for root on Linux (who ignores
// permission bits: there the immutable attribute is used). Undone when the
// guard goes. Where the system offers no means for the path, unsupported()
// says why.
class WriteProtection
{
public:
    explicit WriteProtection(const QString &path);
    ~WriteProtection();
    WriteProtection(const WriteProtection &) = delete;
    WriteProtection &operator=(const WriteProtection &) = delete;

    bool isActive() const { return active; }
    QString error() const { return failure; }
    QString unsupported() const { return unsupportedreason; }

private:
    QString path;
    bool asroot;
    bool active = false;
    QString failure;
    QString unsupportedreason;
    void *savedsecurity = nullptr;  // the folder's access list before, on Windows
};

// How a write ended in a child process whose files may grow to `limit` bytes
// only, the way a full disk stops a game's write. Where the system has no such
// limit, unsupported says why.
struct LimitedWrite
{
    enum Ending { reportedsuccess, reportedfailure, killedatlimit, otherwise };
    Ending ending = otherwise;
    QString unsupported;
};

// Runs `write` in a child process under the limit. With `fatal`, writing past
// the limit kills the child, as it does by default on Linux; without, the
// write fails.
LimitedWrite runwithsizelimit(qint64 limit, bool fatal, bool (*write)());

// A file that never ends when read, or why the system has none.
QString endlessfile(QString *unsupported);
