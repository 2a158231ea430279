#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class WinePrefix;

// The Windows game running under Wine, started the way its shortcut starts a
// program: its executable, in the shortcut's working folder. Wine writes the
// names of the DLLs the game loads to the game's standard error.
class WineGame
{
public:
    explicit WineGame(WinePrefix &prefix);
    ~WineGame();
    WineGame(const WineGame &) = delete;
    WineGame &operator=(const WineGame &) = delete;

    bool start(const QString &program, const QString &workingfolder);   // Windows paths
    bool isRunning() const;
    bool waitforexit(int *exitcode);    // false when it is still running or crashed

    QStringList loadeddlls();           // Windows paths of the DLLs loaded from files, not Wine's own
    QStringList openfiles() const;      // the canonical Unix paths of the files its descriptors lead to
    QByteArray log();                   // everything written to standard error so far

private:
    WinePrefix &prefix;
    QProcess process;
    QByteArray errors;
};
