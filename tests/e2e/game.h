// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFileInfoList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class Desktop;

// The game program on a desktop, started in a game folder of its own: the
// working directory is <folder>/play with the tutorial pictures beneath it,
// and the best-time files land in <folder>.
class Game
{
public:
    explicit Game(Desktop &desktop);
    // On a desktop whose environment the function gives.
    explicit Game(std::function<QProcessEnvironment()> desktop);
    ~Game();
    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    bool start(const QString &program = QStringLiteral(E2E_GAME));
    // A variable of the game's environment other than the test's own, for the next start.
    void setenvironment(const QString &name, const QString &value);
    bool isRunning() const;
    qint64 pid() const;
    bool waitforexit(int *exitcode);    // false when it is still running or crashed

    QStringList errorlines();           // the lines written to standard error so far
    QStringList tracelines();           // those of them that are the game's own trace
    int tracecount(const QString &line);
    bool waitfortrace(const QString &line, int count);  // until the line was written count times

    QString folder() const;
    QString picturefolder() const;      // where the tutorial pictures lie
    QString recordpath(const QString &name) const;
    QStringList folderfiles() const;    // the names of the files in the game folder, sorted
    QStringList openfiles() const;      // the canonical paths of the files its descriptors lead to

private:
    void readerrors();
    QFileInfoList descriptors() const;

    std::function<QProcessEnvironment()> desktopenvironment;
    QTemporaryDir root;
    QTemporaryDir runtime;
    QProcess process;
    QProcessEnvironment changes;
    QByteArray errors;
};
