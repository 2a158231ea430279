// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class WinePrefix;

// The Windows game running under Wine, started the way its shortcut starts a
// program: its executable, in the shortcut's working folder. Wine starts a
// GUI program through its start.exe, which waits for it: the game itself is
// another process, found by its name and its Wine prefix. Wine writes the
// names of the DLLs the game loads to standard error.
class WineGame
{
public:
    explicit WineGame(WinePrefix &prefix);
    ~WineGame();
    WineGame(const WineGame &) = delete;
    WineGame &operator=(const WineGame &) = delete;

    bool start(const QString &program, const QString &workingfolder);   // Windows paths
    bool isRunning();
    bool waitforexit(int *exitcode);    // false when it is still running or crashed

    QStringList loadeddlls();           // Windows paths of the DLLs loaded from files, not Wine's own
    QStringList openfiles();            // the canonical Unix paths of the files the game's descriptors lead to
    QByteArray log();                   // everything written to standard error so far
    qint64 gamepid();                   // 0 while there is no such process

private:

    WinePrefix &prefix;
    QString name;                       // of the executable
    QProcess launcher;
    QByteArray errors;
};
