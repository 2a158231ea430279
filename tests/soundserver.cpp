// SPDX-License-Identifier: MIT
#include "soundserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <csignal>
#include <cstdlib>

namespace {

// Runs a private PulseAudio daemon inside a temporary folder and questions it through the
// command-line tools pactl and parec. The constructor writes the client configuration, launches
// the daemon and polls it until it answers, so a test should look at isRunning() before relying on
// it. The folder's paths and the sink name tie the parts together: the daemon opens the socket
// that clientvariables() points to, and audible() records from the sink the daemon was told to
// load. The static queries reach whichever server their environment names.
const QString sinkname = QStringLiteral("tessarine");
constexpr int readyms = 20000;
// Bounds two waits in turn, the process start and then the polling, so a failing start can take
// about twice this.
constexpr int querylimitms = 10000;
constexpr int samplerate = 8000;
constexpr int loud = 100;       // of 32767: above any dither, far below music

// The client tools of PulseAudio speak English to the test.
QProcessEnvironment toolenvironment(QProcessEnvironment client)
{
    client.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return client;
}

// True only if pactl ended by itself with exit code 0. After a time-out `output` is untouched, but
// after a non-zero exit code it is filled all the same, so go by the return value.
bool runtool(const QStringList &arguments, const QProcessEnvironment &client, QByteArray *output = nullptr)
{
    QProcess tool;
    tool.setProcessEnvironment(toolenvironment(client));
    tool.start(QStringLiteral("pactl"), arguments);
    if (!tool.waitForFinished(querylimitms)) {
        tool.kill();
        tool.waitForFinished();
        return false;
    }
    if (output)
        *output = tool.readAllStandardOutput();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

}

SoundServer::SoundServer()
{
    if (!folder.isValid())
        return;
    const QDir root(folder.path());
    for (const char *sub : {"run", "config", "state", "cache"})
        root.mkpath(QString::fromLatin1(sub));
    QFile client(root.filePath(QStringLiteral("client.conf")));
    if (!client.open(QIODevice::WriteOnly) || client.write("autospawn = no\nenable-shm = no\n") < 0)
        return;
    // Closing flushes the buffered text, which the clients started below must find on disk.
    client.close();

    // Starts empty instead of from this process's environment, so that only what is inserted here
    // reaches the daemon.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), root.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), root.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), root.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    daemon.setProcessEnvironment(environment);
    daemon.setWorkingDirectory(folder.path());
    daemon.setStandardOutputFile(QProcess::nullDevice());
    daemon.setStandardErrorFile(root.filePath(QStringLiteral("server.log")));
    // Staying in the foreground keeps the server itself as the child process, which the signals
    // and state checks depend on. With -n no default script is loaded, only the two modules named
    // here, and the idle time of -1 keeps the server up while no client is connected.
    daemon.start(QStringLiteral("pulseaudio"), {
        QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
        QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"), QStringLiteral("--realtime=no"),
        QStringLiteral("--high-priority=no"), QStringLiteral("--disable-shm=yes"),
        QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error"),
        QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + root.filePath(QStringLiteral("native")),
        QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=") + sinkname,
    });
    if (!daemon.waitForStarted(readyms))
        return;
    // A started process may not have its socket open yet, so readiness means that a pactl query
    // succeeds.
    QElapsedTimer waited;
    waited.start();
    const QProcessEnvironment clients = clientenvironment();
    while (daemon.state() == QProcess::Running && waited.elapsed() < readyms) {
        if (runtool({QStringLiteral("info")}, clients))
            return;
        QThread::msleep(20);
    }
    // It never answered in time; killing it makes isRunning() false.
    daemon.kill();
    daemon.waitForFinished();
}

SoundServer::~SoundServer()
{
    // Must come before resume(): without a process the id is 0, and a signal sent to 0 goes to the
    // caller's own process group.
    if (daemon.state() == QProcess::NotRunning)
        return;
    // A stopped process would not act on the termination request until continued, and the wait
    // below would run out.
    resume();
    daemon.terminate();
    if (!daemon.waitForFinished(5000)) {
        daemon.kill();
        daemon.waitForFinished();
    }
}

bool SoundServer::isRunning() const
{
    return daemon.state() == QProcess::Running;
}

QString SoundServer::log() const
{
    QFile file(QDir(folder.path()).filePath(QStringLiteral("server.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QProcessEnvironment SoundServer::clientvariables() const
{
    const QDir root(folder.path());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + root.filePath(QStringLiteral("native")));
    environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), root.filePath(QStringLiteral("client.conf")));
    environment.insert(QStringLiteral("PULSE_COOKIE"), root.filePath(QStringLiteral("cookie")));
    environment.insert(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
    return environment;
}

QProcessEnvironment SoundServer::clientenvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces variables of the same name, so a PULSE_SERVER already set for this process gives
    // way to this server's.
    environment.insert(clientvariables());
    return environment;
}

void SoundServer::stall()
{
    ::kill(static_cast<pid_t>(daemon.processId()), SIGSTOP);
}

void SoundServer::resume()
{
    ::kill(static_cast<pid_t>(daemon.processId()), SIGCONT);
}

// An empty result means either that nothing plays or that the query failed.
QVector<SoundServer::Stream> SoundServer::streams(const QProcessEnvironment &client)
{
    QByteArray output;
    QVector<Stream> result;
    if (!runtool({QStringLiteral("--format=json"), QStringLiteral("list"), QStringLiteral("sink-inputs")}, client, &output))
        return result;
    for (const QJsonValue &input : QJsonDocument::fromJson(output).array()) {
        const QJsonObject stream = input.toObject();
        const QString pid = stream.value(QStringLiteral("properties")).toObject().value(QStringLiteral("application.process.id")).toString();
        result.append({pid.toLongLong(), stream.value(QStringLiteral("corked")).toBool()});
    }
    return result;
}

bool SoundServer::audible(int msecs, const QProcessEnvironment &client)
{
    QProcess recorder;
    recorder.setProcessEnvironment(toolenvironment(client));
    recorder.start(QStringLiteral("parec"), {
        QStringLiteral("--raw"), QStringLiteral("--device=") + sinkname + QStringLiteral(".monitor"),
        QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
        QStringLiteral("--rate=%1").arg(samplerate), QStringLiteral("--latency-msec=20"),
    });
    if (!recorder.waitForStarted(querylimitms))
        return false;
    // Two bytes a sample, one channel: 500 ms makes 8000 * 2 * 500 / 1000 = 8000 bytes. The cast
    // comes first so that the product is worked out in 64 bits.
    const qint64 wanted = qint64(samplerate) * 2 * msecs / 1000;
    QByteArray sound;
    QElapsedTimer waited;
    waited.start();
    // Whatever ends the loop, the sound received so far is still judged, even if it is shorter
    // than wanted.
    while (sound.size() < wanted && waited.elapsed() < querylimitms && recorder.state() == QProcess::Running) {
        recorder.waitForReadyRead(100);
        sound += recorder.readAllStandardOutput();
    }
    recorder.kill();
    recorder.waitForFinished();
    const auto *samples = reinterpret_cast<const qint16 *>(sound.constData());
    // Halving the size leaves out an odd last byte. One sample beyond the bound is enough, in
    // either direction: 101 or -101 counts, 100 does not.
    for (int index = 0; index < sound.size() / 2; ++index)
        if (std::abs(samples[index]) > loud)
            return true;
    return false;
}
