// SPDX-License-Identifier: MIT
#include "game.h"

#include "desktop.h"
#include "tutorialpictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

namespace {

// Lays out a temporary folder, runs the game in it and collects what it writes to standard error.
// The constructor creates the play folder that start() uses as working directory. Error output
// gathers in one buffer, filled by the process's signal and by errorlines(); the trace methods
// split and filter that whole buffer on each call, so their counts run from the construction of
// the object, not from the latest start.
const QString tutorialfolder = QStringLiteral("play/" TUTORIAL_FOLDER);
const char *const tutorialpictures[] = {TUTORIAL_PICTURES};

}

// The function keeps a reference, so the desktop must still exist whenever start() is called.
Game::Game(Desktop &desktop)
    : Game([&desktop] { return desktop.environment(); })
{
}

Game::Game(std::function<QProcessEnvironment()> desktop)
    : desktopenvironment(std::move(desktop))
{
    const QDir pictures(picturefolder());
    pictures.mkpath(QStringLiteral("."));
    for (const char *picture : tutorialpictures) {
        const QString name = QString::fromUtf8(picture);
        QFile::copy(QStringLiteral(E2E_SOURCE_DIR "/resources/tutorial/") + name, pictures.filePath(name));
    }
    QObject::connect(&process, &QProcess::readyReadStandardError, [this] { readerrors(); });
}

// Ends the process while all members still exist: `errors` is destroyed before `process`, and a
// late signal would have readerrors() append to it.
Game::~Game()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(5000);
}

bool Game::start(const QString &program)
{
    QProcessEnvironment environment = desktopenvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Inserted last, so a value from setenvironment() wins over the desktop's and over the runtime
    // folder set above.
    environment.insert(changes);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QDir(root.path()).filePath(QStringLiteral("play")));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, QStringList());
    return process.waitForStarted(15000);
}

void Game::setenvironment(const QString &name, const QString &value)
{
    changes.insert(name, value);
}

bool Game::isRunning() const
{
    return process.state() == QProcess::Running;
}

qint64 Game::pid() const
{
    return process.processId();
}

// On a timeout `exitcode` is left untouched; after a crash it is written although the result is
// false.
bool Game::waitforexit(int *exitcode)
{
    if (!waitfor([this] { return process.state() == QProcess::NotRunning; }))
        return false;
    *exitcode = process.exitCode();
    return process.exitStatus() == QProcess::NormalExit;
}

void Game::readerrors()
{
    errors += process.readAllStandardError();
}

QStringList Game::errorlines()
{
    QCoreApplication::processEvents();
    readerrors();
    // "one\ntw" yields only "one"; "tw" stays in the buffer and is returned whole once its newline
    // has come.
    QStringList lines = QString::fromUtf8(errors).split(QLatin1Char('\n'));
    lines.removeLast();     // what follows the last newline is not a whole line yet
    return lines;
}

QStringList Game::tracelines()
{
    // The game's own lines are single words or values, or a quoted text; the
    // libraries' warnings (Qt's, GStreamer's) are sentences.
    static const QRegularExpression gameline(QStringLiteral("^(\\S+|\"[^\"]*\")$"));
    return errorlines().filter(gameline);
}

int Game::tracecount(const QString &line)
{
    return tracelines().count(line);
}

bool Game::waitfortrace(const QString &line, int count)
{
    // At least `count`, since several lines may arrive between two polls. To wait for a further
    // line, pass the earlier tracecount() plus one.
    return waitfor([&] { return tracecount(line) >= count; });
}

QString Game::folder() const
{
    return root.path();
}

QString Game::picturefolder() const
{
    return QDir(root.path()).filePath(tutorialfolder);
}

QString Game::recordpath(const QString &name) const
{
    return QDir(root.path()).filePath(name);
}

QStringList Game::folderfiles() const
{
    QStringList names = QDir(root.path()).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

QFileInfoList Game::descriptors() const
{
    // QDir::System is needed to list links whose target is no file on disk, such as those of pipes
    // and sockets.
    return QDir(QStringLiteral("/proc/%1/fd").arg(pid())).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

QStringList Game::openfiles() const
{
    QStringList targets;
    for (const QFileInfo &link : descriptors())
        targets.append(QFileInfo(link.symLinkTarget()).canonicalFilePath());
    return targets;
}
