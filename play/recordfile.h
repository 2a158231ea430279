// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The best-time file of one mode. The paths are relative to the working
// directory, so the files lie in its parent.
class RecordFile
{
public:
    RecordFile(int n, int k);

    bool exists() const { return !path.isEmpty(); }   // false for a mode without a record file
    QString filepath() const { return path; }

    // A record is a few bytes; a larger file (edited by hand, or damaged) is
    // not read at all and counts as unreadable.
    static constexpr qint64 maxbytes = 1024;

    bool read(QString *text) const;
    // Replaces the file as a whole: a failed write leaves the old record in place.
    bool write(const QString &text) const;

private:
    QString path;
};
