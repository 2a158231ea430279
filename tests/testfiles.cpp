// SPDX-License-Identifier: MIT
#include "testfiles.h"

#include <QFile>

// Reads and writes files whole; a failed open shows in the return value.
const QByteArray unreadable = QByteArrayLiteral("<unreadable>");

QByteArray filecontent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : unreadable;
}

QString filetext(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool putfile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // write may only buffer the bytes, so flush makes a late failure count too.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
}
