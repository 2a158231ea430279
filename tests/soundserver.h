// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

// A PulseAudio server of the test's own: Debian's pulseaudio with nothing but
// the native protocol on a socket in a temporary folder and a null sink,
// started apart from the machine's sound system, its D-Bus and the user's
// configuration. The static queries ask the server that PULSE_SERVER names
// in the environment given, by default this process's.
class SoundServer
{
public:
    SoundServer();      // started and ready, or isRunning() is false
    ~SoundServer();
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    bool isRunning() const;
    QString log() const;
    // What a client of this server needs in its environment: the server, and
    // nothing that reaches another sound system (no autospawn, no JACK server);
    // the variables alone, or this process's environment with them.
    QProcessEnvironment clientvariables() const;
    QProcessEnvironment clientenvironment() const;
    void stall();           // stops the server dead, as a hung daemon is
    void resume();

    struct Stream
    {
        qint64 pid;         // of the client that plays it
        bool corked;
    };
    static QVector<Stream> streams(const QProcessEnvironment &client = QProcessEnvironment::systemEnvironment());
    // Whether what reaches the null sink within `msecs` is more than silence.
    static bool audible(int msecs, const QProcessEnvironment &client = QProcessEnvironment::systemEnvironment());

private:
    QTemporaryDir folder;
    QProcess daemon;
};
