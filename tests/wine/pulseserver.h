// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

// A PulseAudio server of the test's own: Debian's pulseaudio with no start-up
// script (-n), the native protocol on a socket in a temporary folder, one null
// sink, and a runtime, state and home folder of its own, so that neither the
// machine's nor the user's sound set-up reaches the test, nor the test them.
// Its clients find it through PULSE_SERVER and never start a server of their
// own. What the sink plays is read back from its monitor.
class PulseServer
{
public:
    struct Stream
    {
        QString application;    // the client's application name
        qint64 pid = 0;         // the client's process
        bool corked = true;
    };

    PulseServer();
    ~PulseServer();     // stops the server
    PulseServer(const PulseServer &) = delete;
    PulseServer &operator=(const PulseServer &) = delete;

    bool start();       // false when the server does not answer in time
    QProcessEnvironment clientenvironment() const;     // the variables that lead a client here alone
    QVector<Stream> streams();                         // the playback streams it has now

    // Records what the sink plays for the given time; true when that is not
    // silence. The loudest sample's magnitude (of 32767) goes to *peak.
    bool audible(int msecs, int *peak = nullptr);

    QByteArray log() const;     // what the server wrote

private:
    bool pactl(const QStringList &arguments, QByteArray *output);
    QString path(const QString &name) const;

    QTemporaryDir root;
    QProcess server;
};
