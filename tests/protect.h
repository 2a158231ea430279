// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// How a write ended in a child process whose game folder `folder` (the parent
// of its working directory) lies on a full disk: a small file system of the
// child's own, holding `record` as record.txt and a filler that takes all the
// room left. Then `record` is what record.txt holds, and `left` the names in
// the folder but the filler and play; `failure` says why no such disk could
// be made, and unsupported why the system has none.
struct FullDiskWrite
{
    LimitedWrite::Ending ending = LimitedWrite::otherwise;
    QByteArray record;
    QStringList left;
    QString failure;
    QString unsupported;
};

FullDiskWrite runonfulldisk(const QString &folder, const QByteArray &record, bool (*write)());

// A file that never ends when read, or why the system has none.
QString endlessfile(QString *unsupported);
