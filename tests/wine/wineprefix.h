// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class Desktop;

// A fresh Wine prefix in a temporary folder, with a home folder of its own so
// that nothing Wine makes reaches the user's home, whose programs show their
// windows on the desktop. Paths of its Windows side are written the Windows
// way, "C:\users\...".
class WinePrefix
{
public:
    explicit WinePrefix(const Desktop &desktop);
    ~WinePrefix();      // ends every process still running in the prefix
    WinePrefix(const WinePrefix &) = delete;
    WinePrefix &operator=(const WinePrefix &) = delete;

    bool create();      // false when Wine cannot set the prefix up
    QString folder() const;
    QProcessEnvironment environment() const;
    void addvariables(const QProcessEnvironment &variables);   // for every Wine program started from now on

    // Runs a Windows program, given as its command line, to its end; false
    // when it did not end with status 0.
    bool run(const QStringList &commandline, QString *output = nullptr);
    bool run(const QStringList &commandline, QByteArray *output);      // its output as it wrote it
    bool waitidle();    // until no process of the prefix runs any more, such as those a program started

    QString unixpath(const QString &windowspath) const;
    QString variable(const QString &name);                      // %name% as Windows programs see it
    QMap<QString, QString> registrykey(const QString &key);     // its values as text; empty when it is not there
    QStringList registrysubkeys(const QString &key);            // the full names of the keys right beneath it

private:
    QString exportkey(const QString &key);                      // the key and all beneath it as a .reg file writes them

    const Desktop &desktop;
    QTemporaryDir root;
    QProcessEnvironment added;
};
