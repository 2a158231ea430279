// SPDX-License-Identifier: MIT
#include "pulseserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <algorithm>

#include <cstdlib>

namespace {

// start() creates the sink under this name and audible() records from its monitor, so both have to
// use the same one.
const QString sinkname = QStringLiteral("tessarine");
constexpr int startmsecs = 30000;       // pulseaudio starts slowly on a loaded machine
// Limits a single pactl run and the launch of the server process, and is the extra time a
// recording may take beyond its own length.
constexpr int toolmsecs = 15000;
// The recording's format: 16-bit stereo, the null sink's own rate.
constexpr int rate = 44100;
// 44100 frames of 2 channels with 2 bytes each: 176400 bytes a second.
constexpr int bytespersecond = rate * 2 * 2;
// A null sink with nothing playing gives exact zeros; decoded music, even a
// quiet passage, rises above this (about -60 dB).
constexpr int silence = 32;

// True only for a normal exit with code 0. A process that overruns is killed and waited for, so
// that the QProcess is not destroyed while its child still runs.
bool finished(QProcess &process, int msecs)
{
    if (!process.waitForFinished(msecs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}

// Lays out the folders and the client configuration that start() and clientenvironment() point to.
// No process is started yet.
PulseServer::PulseServer()
{
    for (const char *folder : {"home", "runtime", "state"})
        QDir(root.path()).mkpath(QString::fromLatin1(folder));
    QFile client(path(QStringLiteral("client.conf")));
    if (client.open(QIODevice::WriteOnly))
        client.write("autospawn = no\ncookie-file = " + path(QStringLiteral("cookie")).toUtf8() + '\n');
}

// Stops the server while its folder still exists, since root is removed after this body has run. A
// server that ignores the polite request for 5 seconds is killed.
PulseServer::~PulseServer()
{
    if (server.state() == QProcess::NotRunning)
        return;
    server.terminate();
    if (!server.waitForFinished(5000)) {
        server.kill();
        server.waitForFinished();
    }
}

QString PulseServer::path(const QString &name) const
{
    return QDir(root.path()).filePath(name);
}

// The server sees none of this process's environment but the program path:
// no display, and a session bus address that leads nowhere, so that it
// neither reaches the user's session nor starts a bus of its own.
bool PulseServer::start()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QString::fromLocal8Bit(qgetenv("PATH")));
    environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/.config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), path(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), path(QStringLiteral("state")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + path(QStringLiteral("no-bus")));
    server.setProcessEnvironment(environment);
    server.setWorkingDirectory(root.path());
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(path(QStringLiteral("server.log")));
    // Without a daemon the server stays this object's child, so its state can be watched and the
    // destructor can end it. The idle and exit options keep it alive between clients. As -n skips
    // the start-up script, the two modules loaded here are all it begins with; auth-anonymous
    // admits clients without a cookie.
    server.start(QStringLiteral("pulseaudio"),
                 {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
                  QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"), QStringLiteral("--use-pid-file=no"),
                  QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"), QStringLiteral("--log-target=stderr"),
                  QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + path(QStringLiteral("native")),
                  QStringLiteral("--load=module-null-sink sink_name=%1 rate=%2").arg(sinkname).arg(rate)});
    // This only shows that the process exists. Whether the server answers on its socket is found
    // out by the loop below.
    if (!server.waitForStarted(toolmsecs))
        return false;
    QElapsedTimer timer;
    timer.start();
    QByteArray unused;
    // Ends early when the server dies. The time is checked between attempts, so a pactl that hangs
    // can stretch the wait from 30 to about 45 seconds.
    while (server.state() == QProcess::Running && timer.elapsed() < startmsecs) {
        if (pactl({QStringLiteral("info")}, &unused))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Holds just the two variables that lead to this server; callers lay them over a full environment.
QProcessEnvironment PulseServer::clientenvironment() const
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + path(QStringLiteral("native")));
    environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), path(QStringLiteral("client.conf")));
    return environment;
}

// *output is written even when the tool fails, so it must not be null, and its content counts only
// when the result is true.
bool PulseServer::pactl(const QStringList &arguments, QByteArray *output)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(clientenvironment());
    tool.setProcessEnvironment(environment);
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(QStringLiteral("pactl"), QStringList{QStringLiteral("--format=json")} + arguments);
    const bool ran = finished(tool, toolmsecs);
    *output = tool.readAllStandardOutput();
    return ran;
}

// An empty list can mean that nothing plays or that pactl failed; callers that wait for a stream
// need not tell these apart.
QVector<PulseServer::Stream> PulseServer::streams()
{
    QVector<Stream> found;
    QByteArray listed;
    if (!pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}, &listed))
        return found;
    for (const QJsonValue &input : QJsonDocument::fromJson(listed).array()) {
        const QJsonObject properties = input[QLatin1String("properties")].toObject();
        Stream stream;
        stream.application = properties[QLatin1String("application.name")].toString();
        // The property is a string in the JSON. If it is missing or not a number, the pid becomes
        // 0.
        stream.pid = properties[QLatin1String("application.process.id")].toString().toLongLong();
        // A stream without this field counts as corked, so it is not mistaken for one that plays.
        stream.corked = input[QLatin1String("corked")].toBool(true);
        found.append(stream);
    }
    return found;
}

bool PulseServer::audible(int msecs, int *peak)
{
    QProcess recorder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(clientenvironment());
    recorder.setProcessEnvironment(environment);
    recorder.setStandardErrorFile(QProcess::nullDevice());
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("--device=") + sinkname + QStringLiteral(".monitor"), QStringLiteral("--raw"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--channels=2"), QStringLiteral("--rate=%1").arg(rate),
                    QStringLiteral("--latency-msec=20")});
    // The mask rounds down to whole frames of 4 bytes: 333 ms give 58741 bytes, of which 58740 are
    // wanted. The 64-bit factor keeps the product from overflowing in long recordings.
    const qint64 wanted = qint64(bytespersecond) * msecs / 1000 & ~qint64(3);
    QByteArray recorded;
    QElapsedTimer timer;
    timer.start();
    while (recorded.size() < wanted && recorder.state() != QProcess::NotRunning && timer.elapsed() < msecs + toolmsecs) {
        // Waits in short steps, so that the loop can also notice a recorder that has ended or the
        // time limit: for 500 ms of sound it gives up after about 15.5 seconds.
        recorder.waitForReadyRead(100);
        recorded += recorder.readAllStandardOutput();
    }
    // parec records until it is stopped, so it is killed once there is enough.
    recorder.kill();
    recorder.waitForFinished();
    int loudest = 0;
    // Reads the bytes in the machine's own order, which fits s16le on a little-endian machine.
    const auto *samples = reinterpret_cast<const qint16 *>(recorded.constData());
    // Samples are widened to int before abs(), because the magnitude of -32768 does not fit in 16
    // bits.
    for (int i = 0; i < recorded.size() / 2; ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    if (peak)
        *peak = loudest;
    // A recording cut short counts as not audible, however loud it is, though *peak is set in that
    // case too. A peak of 32 is still silence, 33 is not.
    return recorded.size() >= wanted && loudest > silence;
}

QByteArray PulseServer::log() const
{
    QFile file(path(QStringLiteral("server.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
