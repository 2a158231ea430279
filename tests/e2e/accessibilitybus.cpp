// SPDX-License-Identifier: MIT
#include "accessibilitybus.h"

#include "desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

// Starts a private dbus-daemon and then the accessibility launcher, and counts as running only if
// both came up and accessibility was switched on. The address the daemon prints is what the
// launcher, the dbus-send calls and the clients' variables are all given, so the session must be
// up first. The socket, the configuration and the launcher's home share one temporary folder. The
// limit below is in milliseconds and applies to separate waits, so a whole start can take longer.
constexpr int startmsecs = 20000;

// A session bus that only listens on its socket: no services to start, no
// configuration of the machine's.
const char sessionconfig[] =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:path=%1</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

}

AccessibilityBus::AccessibilityBus(const QString &display)
    : display(display)
{
    // The chain stops at its first failure: without a valid folder no process is started, and
    // without a session bus there is no address for the launcher.
    running = folder.isValid() && startsession() && startlauncher();
}

AccessibilityBus::~AccessibilityBus()
{
    // The launcher is a client of the session bus, so it is ended before that bus.
    endprocess(launcher);
    endprocess(session);
}

QString AccessibilityBus::log()
{
    // Reading empties a process's buffer, so the text is gathered in errors, where sessioncall()
    // also puts what dbus-send wrote; each call returns everything so far.
    errors += session.readAllStandardError() + launcher.readAllStandardError();
    return QString::fromUtf8(errors);
}

QProcessEnvironment AccessibilityBus::clientvariables() const
{
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("DISPLAY"), display);
    variables.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    // Found through the session bus and the root window, as on a desktop.
    variables.insert(QStringLiteral("AT_SPI_BUS_ADDRESS"), QString());
    return variables;
}

bool AccessibilityBus::startsession()
{
    const QString config = folder.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString socket = folder.filePath(QStringLiteral("session"));
    file.write(QString::fromLatin1(sessionconfig).arg(socket).toUtf8());
    file.close();
    // --nofork keeps the daemon a direct child, whose state can be watched; --print-address=1
    // sends the address to standard output, read below.
    session.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                                  QStringLiteral("--config-file=") + config, QStringLiteral("--print-address=1")});
    if (!session.waitForStarted(startmsecs))
        return false;
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    // The address may arrive in pieces, so reading goes on until its newline; a daemon that ends
    // or stays silent also stops the loop.
    while (!output.contains('\n') && timer.elapsed() < startmsecs && session.state() == QProcess::Running) {
        session.waitForReadyRead(200);
        output += session.readAllStandardOutput();
    }
    address = QString::fromUtf8(output).trimmed();
    return !address.isEmpty();
}

// The launcher owns org.a11y.Bus on the session bus once its accessibility
// bus is up; accessibility is then turned on there.
bool AccessibilityBus::startlauncher()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QStringLiteral("HOME"), folder.path());
    // The memory backend keeps settings inside the process, so none are read from or written to
    // the user's.
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    launcher.setProcessEnvironment(environment);
    launcher.start(QStringLiteral(E2E_ATSPI_BUS_LAUNCHER), {QStringLiteral("--launch-immediately")});
    if (!launcher.waitForStarted(startmsecs))
        return false;
    QElapsedTimer timer;
    timer.start();
    QString reply;
    // A call made before the launcher answers brings no address, so its result is ignored and it
    // is repeated until one comes, time runs out or the launcher ends.
    while (!reply.contains(QLatin1String("unix:"))) {
        if (timer.elapsed() > startmsecs || launcher.state() != QProcess::Running)
            return false;
        QThread::msleep(50);
        sessioncall({QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")}, &reply);
    }
    return sessioncall({QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                        QStringLiteral("org.freedesktop.DBus.Properties.Set"), QStringLiteral("string:org.a11y.Status"),
                        QStringLiteral("string:IsEnabled"), QStringLiteral("variant:boolean:true")});
}

// Runs dbus-send to its end on the private bus; an error reply shows as a nonzero exit code. After
// a timeout reply is left untouched, otherwise it is filled even when the call failed.
bool AccessibilityBus::sessioncall(const QStringList &arguments, QString *reply)
{
    QProcess call;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));
    call.setProcessEnvironment(environment);
    call.start(QStringLiteral("dbus-send"), QStringList{QStringLiteral("--bus=") + address, QStringLiteral("--print-reply")} + arguments);
    if (!call.waitForFinished(startmsecs)) {
        call.kill();
        call.waitForFinished();
        return false;
    }
    if (reply)
        *reply = QString::fromUtf8(call.readAllStandardOutput());
    errors += call.readAllStandardError();
    return call.exitStatus() == QProcess::NormalExit && call.exitCode() == 0;
}
