// SPDX-License-Identifier: MIT
#include "recordfile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

QString recordpath(int n, int k)
{
    static const struct { int n, k; const char *path; } files[] = {
        {5, 5, "../record.txt"},  {5, 10, "../record2.txt"}, {5, 15, "../record3.txt"},
        {6, 6, "../record4.txt"}, {6, 12, "../record5.txt"}, {6, 18, "../record6.txt"},
        {7, 7, "../record7.txt"}, {7, 14, "../record8.txt"}, {7, 21, "../record9.txt"},
    };
    for (const auto &file : files)
        if (file.n == n && file.k == k)
            return QString::fromLatin1(file.path);
    return QString();
}

}

RecordFile::RecordFile(int n, int k)
    : path(recordpath(n, k))
{
}

bool RecordFile::read(QString *text) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.read(maxbytes + 1);
    if (content.size() > maxbytes)
        return false;
    QTextStream in(content);
    *text = in.readAll();
    return true;
}

bool RecordFile::write(const QString &text) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << text;
    out.flush();
    // QSaveFile commits a write that stopped halfway (a full disk, a file size
    // limit) as if it were whole; such a file must not replace the record.
    if (out.status() != QTextStream::Ok || !file.flush() || file.error() != QFileDevice::NoError)
        return false;
    return file.commit();
}
