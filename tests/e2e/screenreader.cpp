// SPDX-License-Identifier: MIT
#include "screenreader.h"

#include "desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace {

constexpr int startmsecs = 30000;
constexpr int keptlog = 16000;  // bytes of Orca's log kept for a failure's message

// Speech-dispatcher with eSpeak NG alone, to the sound server of PULSE_SERVER.
const char speechconfig[] =
    "LogLevel 1\n"
    "AudioOutputMethod \"pulse\"\n"
    "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
    "DefaultModule espeak-ng\n";

// Each of Orca's log records begins with the time it was written.
const QRegularExpression recordstart(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{6} - "));
// "SPEECH OUTPUT: 'the text'" and then the voice, "{'established': False}"
// or " voice=uppercase{...}".
const QLatin1String speechmark("SPEECH OUTPUT: '");
const QRegularExpression voiceafter(QStringLiteral("' ?( voice=\\w+)?\\{"));

bool writefile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

}

ScreenReader::ScreenReader(const QProcessEnvironment &desktop)
{
    if (!folder.isValid())
        return;
    // A home, settings and a runtime folder of their own, for Orca and its speech server alike.
    QProcessEnvironment environment;
    for (const QString &name : {QStringLiteral("PATH"), QStringLiteral("DISPLAY"), QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                QStringLiteral("AT_SPI_BUS_ADDRESS"), QStringLiteral("PULSE_SERVER"),
                                QStringLiteral("PULSE_CLIENTCONFIG"), QStringLiteral("JACK_NO_START_SERVER")})
        if (desktop.contains(name))
            environment.insert(name, desktop.value(name));
    const QString home = folder.filePath(QStringLiteral("home"));
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    // Orca's own words in English, whatever the caller's locale.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    running = startspeech(environment) && startorca(environment);
}

// Orca says goodbye and shuts its speech down before it ends.
ScreenReader::~ScreenReader()
{
    endprocess(orca, 15000);
    endprocess(speech);
}

bool ScreenReader::startspeech(const QProcessEnvironment &environment)
{
    const QString config = folder.filePath(QStringLiteral("speech"));
    QDir().mkpath(config + QStringLiteral("/modules"));
    if (!writefile(config + QStringLiteral("/speechd.conf"), speechconfig)
        || !writefile(config + QStringLiteral("/modules/espeak-ng.conf"), QByteArray()))
        return false;
    const QString socket = folder.filePath(QStringLiteral("speech.sock"));
    speech.setProcessEnvironment(environment);
    // It writes every voice it finds: to a file, which no unread pipe can stall.
    speech.setProcessChannelMode(QProcess::MergedChannels);
    speech.setStandardOutputFile(folder.filePath(QStringLiteral("speech.log")));
    // In the foreground, for as long as the test runs.
    speech.start(QStringLiteral("speech-dispatcher"),
                 {QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("0"),
                  QStringLiteral("--communication-method"), QStringLiteral("unix_socket"),
                  QStringLiteral("--socket-path"), socket, QStringLiteral("--config-dir"), config,
                  QStringLiteral("--log-dir"), folder.filePath(QStringLiteral("speech"))});
    if (!speech.waitForStarted(startmsecs))
        return false;
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo(socket).exists()) {
        if (timer.elapsed() > startmsecs || speech.state() != QProcess::Running)
            return false;
        QThread::msleep(20);
    }
    return true;
}

bool ScreenReader::startorca(const QProcessEnvironment &base)
{
    QProcessEnvironment environment = base;
    environment.insert(QStringLiteral("SPEECHD_ADDRESS"), QStringLiteral("unix_socket:") + folder.filePath(QStringLiteral("speech.sock")));
    // Never a speech server of the user's: where the test's is not there, Orca goes without.
    environment.insert(QStringLiteral("SPEECHD_CMD"), QStringLiteral("/bin/false"));
    const QString settings = folder.filePath(QStringLiteral("orca"));
    QDir().mkpath(settings);
    orca.setProcessEnvironment(environment);
    orca.setProcessChannelMode(QProcess::MergedChannels);
    orca.start(QStringLiteral(E2E_PYTHON), {QStringLiteral(E2E_SOURCE_DIR "/tests/e2e/orcarun.py"), settings});
    if (!orca.waitForStarted(startmsecs))
        return false;
    // Orca says so once it listens.
    return !hearmatch(QStringLiteral("^Screen reader on"), startmsecs).isNull();
}

QString ScreenReader::log()
{
    read();
    QString text = QStringLiteral("Orca's log, its end:\n") + QString::fromUtf8(recent);
    if (orca.state() != QProcess::Running)
        text += QStringLiteral("\nOrca has ended, exit status %1").arg(orca.exitCode());
    if (speech.state() != QProcess::Running)
        text += QStringLiteral("\nspeech-dispatcher has ended; see ") + folder.filePath(QStringLiteral("speech.log"));
    return text;
}

void ScreenReader::read()
{
    const QByteArray chunk = orca.readAll();
    whole += chunk;
    recent = (recent + chunk).right(keptlog);
    pending += chunk;
    const int end = pending.lastIndexOf('\n');
    if (end < 0)
        return;
    const QStringList lines = QString::fromUtf8(pending.left(end)).split(QLatin1Char('\n'));
    pending.remove(0, end + 1);
    // A record is whole once the next one begins: a text of several lines goes
    // on in lines of its own, indented.
    for (const QString &line : lines) {
        if (!recordstart.match(line).hasMatch()) {
            record += QLatin1Char('\n') + line.trimmed();
            continue;
        }
        const int at = record.indexOf(speechmark);
        if (at >= 0) {
            const int from = at + speechmark.size();
            said << record.mid(from, record.lastIndexOf(voiceafter) - from);
        }
        record = line;
    }
}

bool ScreenReader::savelog(const QString &path)
{
    read();
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    return QFile::copy(folder.filePath(QStringLiteral("speech.log")), path + QStringLiteral(".speech"))
        && writefile(path, whole);
}

QString ScreenReader::hearmatch(const QString &pattern, int timeoutms)
{
    const QRegularExpression expression(pattern);
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        read();
        while (!said.isEmpty()) {
            const QString utterance = said.takeFirst();
            if (expression.match(utterance).hasMatch())
                return utterance;
        }
        const qint64 left = timeoutms - timer.elapsed();
        if (left <= 0 || orca.state() != QProcess::Running)
            return QString();
        orca.waitForReadyRead(static_cast<int>(qMin<qint64>(200, left)));
    }
}
