// SPDX-License-Identifier: MIT
#include "recordfile.h"

#include "fileentry.h"
#include "mode.h"
#include "recordlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// A new record is written to "<record>.XXXXXX" beside the record, six letters
// (the names Qt's own save files use, so that what an older version of the
// game left is found too), and renamed into place.
constexpr int temporaryletters = 6;

QString recordpath(int n, int k)
{
    const Mode *mode = Mode::find(n, k);
    return mode ? QString::fromLatin1(mode->record) : QString();
}

QString randomletters(int count)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString text;
    for (int index = 0; index < count; ++index)
        text += QLatin1Char(letters[QRandomGenerator::global()->bounded(52)]);
    return text;
}

}

RecordFile::RecordFile(int n, int k)
    : path(recordpath(n, k))
{
}

bool RecordFile::read(QString *text) const
{
    QFile file;
    if (!FileEntry::openregular(&file, path))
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
    const RecordLock lock(path);
    return !lock.busy() && writeheld(text, lock);
}

RecordFile::Comparison RecordFile::storeifbetter(const QString &time) const
{
    const RecordLock lock(path);
    Comparison win;
    if (!read(&win.held))
        win.held.clear();
    win.order = time.compare(win.held, Qt::CaseSensitive);
    // A file that holds no time (a crash can leave zero bytes, an editor
    // anything) is no record: the win replaces it.
    win.beaten = !holdstime(win.held) || win.order < 0;
    if (win.beaten && !lock.busy())
        writeheld(time, lock);
    return win;
}

bool RecordFile::writeheld(const QString &text, const RecordLock &lock) const
{
    if (lock.isheld())
        removeleftovers();
    if (!replaceable())
        return false;
    QFile temporary;
    if (!createtemporary(&temporary))
        return false;
    QTextStream out(&temporary);
    out << text;
    out.flush();
    // A write that stopped halfway (a full disk, a file size limit) must not
    // replace the record.
    bool whole = out.status() == QTextStream::Ok && temporary.flush();
    temporary.close();
    whole = whole && temporary.error() == QFileDevice::NoError;
    if (whole && FileEntry::renameover(temporary.fileName(), path))
        return true;
    temporary.remove();
    return false;
}

bool RecordFile::holdstime(const QString &text)
{
    static const QRegularExpression time(QStringLiteral("\\A([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]:[0-9]{3}(\\r?\\n)?\\z"));
    return time.match(text).hasMatch();
}

// A write-protected record keeps its time, as it would if it were written in place.
bool RecordFile::replaceable() const
{
    const QFileInfo entry(path);
    if (entry.isSymLink())
        return true;
    return !entry.exists() || (entry.isFile() && entry.isWritable());
}

bool RecordFile::createtemporary(QFile *file) const
{
    // Another file of the name would only be a rare coincidence; a few tries are plenty.
    for (int attempt = 0; attempt < 8; ++attempt) {
        file->setFileName(path + QLatin1Char('.') + randomletters(temporaryletters));
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
    }
    return false;
}

// A game killed between writing a record and renaming it into place leaves
// its temporary file behind; the next write of the same record removes it.
// Run with the record's lock held, when no other game is writing one.
void RecordFile::removeleftovers() const
{
    const QFileInfo record(path);
    const QString name = record.fileName();
    const QRegularExpression leftover(QStringLiteral("\\A%1\\.[A-Za-z]{%2}\\z")
                                          .arg(QRegularExpression::escape(name)).arg(temporaryletters));
    const QDir folder = record.dir();
    const QStringList candidates = folder.entryList({name + QStringLiteral(".*")}, QDir::Files);
    for (const QString &candidate : candidates) {
        const QFileInfo entry(folder.filePath(candidate));
        if (leftover.match(candidate).hasMatch() && !entry.isSymLink() && entry.isFile())
            QFile::remove(entry.filePath());
    }
}
