// SPDX-License-Identifier: MIT
#include "installation.h"

#include "desktop.h"
#include "wineprefix.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

// Derives the places of an installation from two variables of the Wine prefix, so read has to
// succeed before the paths mean anything. The functions below need no Installation: they translate
// a path, take the digests of a folder's files and save a failed test's screenshots.
const QString uninstallkey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessarine");

bool Installation::read(WinePrefix &prefix)
{
    localappdata = prefix.variable(QStringLiteral("LOCALAPPDATA"));
    appdata = prefix.variable(QStringLiteral("APPDATA"));
    return localappdata.startsWith(QLatin1String("C:\\")) && appdata.startsWith(QLatin1String("C:\\"));
}

QString Installation::programfolder() const
{
    return localappdata + QStringLiteral("\\Programs\\Tessarine");
}

QString Installation::gamefolder() const
{
    return localappdata + QStringLiteral("\\Tessarine");
}

QString Installation::shortcut() const
{
    return appdata + QStringLiteral("\\Microsoft\\Windows\\Start Menu\\Programs\\") + QStringLiteral(WINE_DISPLAY_NAME) + QStringLiteral(".lnk");
}

QString windowspath(const QString &unixpath)
{
    // "/tmp/a" becomes "Z:\tmp\a". On Unix toNativeSeparators changes nothing, and replace does
    // the work.
    return QStringLiteral("Z:") + QDir::toNativeSeparators(unixpath).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QMap<QString, QByteArray> filesbeneath(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (QDirIterator found(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); found.hasNext();) {
        QFile file(found.next());
        // A file that cannot be opened gets no entry, so a comparison of the keys shows it as
        // missing.
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(file.fileName()), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

QString keepfailure(Desktop &desktop, const QString &failures)
{
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    // A test without data rows has a null tag and keeps its bare name.
    if (QTest::currentDataTag())
        name += QLatin1Char('-') + QString::fromLatin1(QTest::currentDataTag());
    const QString folder = QDir(failures).filePath(name);
    // Taken before saving, so that the final state is among the pictures.
    desktop.screenshot(QStringLiteral("at-the-end"));
    desktop.savescreenshots(folder);
    return folder;
}
