// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFile;
class RecordLock;

// The best-time file of one mode. The paths are relative to the working
// directory, so the files lie in its parent.
class RecordFile
{
public:
    RecordFile(int n, int k);

    bool modehasfile() const { return !path.isEmpty(); }     // false for a mode without a record file
    QString filepath() const { return path; }

    // A record is a few bytes; a larger file (edited by hand, or damaged) is
    // not read at all and counts as unreadable.
    static constexpr qint64 maxbytes = 1024;

    // Only a regular file is read: a link, a pipe, a device or a folder at the
    // path counts as unreadable.
    bool read(QString *text) const;
    // Replaces the file's own folder entry as a whole, never what a link there
    // names: a failed write leaves the old record in place. Anything but a
    // regular file or a link at the path is left alone and the write fails.
    bool write(const QString &text) const;

    // What a win found in the record file: the text it held (empty when it
    // could not be read), how the winning time compares with it, as
    // QString::compare does, and whether the time beat it.
    struct Comparison
    {
        QString held;
        int order;
        bool beaten;
    };
    // Compares a win's time with what the file holds now, and writes it when
    // it is better. Two copies of the game that win at once take turns, so
    // the better time stays.
    Comparison storeifbetter(const QString &time) const;

    // Whether a text read from a record file is a time that a win can be
    // compared with: "hh:mm:ss:zzz" with valid fields, and at most a line end
    // after it, as an editor adds.
    static bool holdstime(const QString &text);

private:
    bool writeheld(const QString &text, const RecordLock &lock) const;
    bool replaceable() const;
    bool createtemporary(QFile *file) const;
    void removeleftovers() const;

    QString path;
};
