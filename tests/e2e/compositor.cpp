// SPDX-License-Identifier: MIT
#include "compositor.h"

#include "desktop.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <unistd.h>

namespace {

// Runs a headless sway with wayvnc beside it and reaches them over three channels: swaymsg for the
// window tree and for closing, grim for pixels, the VNC connection for keys and pointer. The
// constructor's steps keep their order because each needs what earlier ones made: folders,
// configuration, sway, its sockets, XWayland's display, then wayvnc. Three measures meet here, the
// window's own pixels, the compositor's logical pixels and the output's pixels, and look() and
// onoutput() convert between them. The limit below is in milliseconds.
constexpr int toolmsecs = 15000;
constexpr int kept = 12;    // screenshots

// A missing field counts as 0 and a missing object as an empty rectangle at 0,0, since Qt's JSON
// lookups fall back to defaults.
QRect rectof(const QJsonValue &value)
{
    const QJsonObject rect = value.toObject();
    return QRect(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                 rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt());
}

// The windows of sway's tree, tiled and floating, each at its place.
void collect(const QJsonObject &node, QVector<WaylandWindow> *windows)
{
    // Outputs, workspaces and split containers have no pid in sway's tree, so they are only walked
    // through; a window that is not visible is left out.
    if (node.contains(QStringLiteral("pid")) && node.value(QStringLiteral("visible")).toBool()) {
        WaylandWindow window;
        // Goes through a variant to keep 64 bits; toInt() would give 0 for an id too large for an
        // int.
        window.id = node.value(QStringLiteral("id")).toVariant().toLongLong();
        window.title = node.value(QStringLiteral("name")).toString();
        window.shell = node.value(QStringLiteral("shell")).toString();
        const QString border = node.value(QStringLiteral("border")).toString();
        // With csd the client draws its own frame and with none there is no frame; sway draws the
        // other border styles.
        window.decorated = border != QLatin1String("csd") && border != QLatin1String("none");
        const QRect frame = rectof(node.value(QStringLiteral("rect")));
        // window_rect is relative to rect: a frame at 100,50 with window_rect at 2,25 puts the
        // client at 102,75.
        window.client = rectof(node.value(QStringLiteral("window_rect"))).translated(frame.topLeft());
        windows->append(window);
    }
    for (const char *children : {"nodes", "floating_nodes"})
        for (const QJsonValue &child : node.value(QLatin1String(children)).toArray())
            collect(child.toObject(), windows);
}

// True only for a process that ended by itself with exit code 0. One that overruns the limit is
// killed and then waited for, so that its QProcess is not destroyed while the child still runs.
bool finished(QProcess &process)
{
    if (process.waitForFinished(toolmsecs))
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    process.kill();
    process.waitForFinished();
    return false;
}

// Asks the process to end and kills it only after five seconds without success, so that it has
// time to clean up.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

}

// Before a step, failure is set to the text for that step going wrong, so an early return leaves
// its reason for whynot(); it is cleared only when everything runs. An early return still leaves a
// complete object, whose destructor stops whatever had started.
Compositor::Compositor(QSize mode, qreal scale, bool xwayland)
    : outputscale(scale)
{
    failure = QStringLiteral("no temporary folders");
    if (!runtime.isValid() || !configfolder.isValid() || !vncruntime.isValid())
        return;
    const bool asroot = geteuid() == 0;
    const QByteArray folder = QFile::encodeName(runtime.path());
    failure = QStringLiteral("the runtime folder cannot be given to nobody");
    // QTemporaryDir opens its folder to its creator alone, so sway, run as nobody, could not make
    // its sockets there unless it owned it.
    if (asroot && chown(folder.constData(), 65534, 65534) != 0)     // nobody, nogroup
        return;
    // Others may enter and read this folder but not write to it: nobody must reach the
    // configuration in it.
    QFile::setPermissions(configfolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    QFile config(configfolder.filePath(QStringLiteral("config")));
    failure = QStringLiteral("no configuration file");
    if (!config.open(QIODevice::WriteOnly))
        return;
    // Windows are laid out in the mode divided by the scale: 1280x720 at scale 2 leaves 640x360
    // logical pixels.
    config.write(QStringLiteral("output HEADLESS-1 mode %1x%2 scale %3\n").arg(mode.width()).arg(mode.height()).arg(scale).toUtf8());
    config.write("focus_follows_mouse no\n");
    // A command that sway runs inherits DISPLAY, so printenv writes the X display's name into the
    // runtime folder, where it is read back below.
    if (xwayland)
        config.write(QStringLiteral("xwayland force\nexec printenv DISPLAY >%1/display\n").arg(runtime.path()).toUtf8());
    else
        config.write("xwayland disable\n");
    config.close();
    config.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), runtime.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // The headless back end needs no screen and pixman draws in software, so no graphics card is
    // needed.
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    sway.setProcessEnvironment(environment);
    const QStringList command{QStringLiteral("sway"), QStringLiteral("--config"), config.fileName()};
    // setpriv drops to nobody and then becomes sway by exec, so the child process that stop() ends
    // is sway itself.
    if (asroot)
        sway.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                                           QStringLiteral("--clear-groups"), QStringLiteral("--")} + command);
    else
        sway.start(command.first(), command.mid(1));
    failure = QStringLiteral("sway did not start: ") + sway.errorString();
    if (!sway.waitForStarted(toolmsecs))
        return;
    const QDir folderview(runtime.path());
    // The pattern takes wayland-1 but not a name such as wayland-1.lock, and QDir::System is what
    // lists sockets. Both paths are set together, so a filled ipcsocket means waylandsocket is
    // filled too. The wait also ends when sway dies.
    waitfor([&] {
        const QStringList wayland = folderview.entryList({QStringLiteral("wayland-*")}, QDir::System)
                                        .filter(QRegularExpression(QStringLiteral("^wayland-\\d+$")));
        const QStringList ipc = folderview.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        if (!wayland.isEmpty() && !ipc.isEmpty()) {
            waylandsocket = folderview.filePath(wayland.first());
            ipcsocket = folderview.filePath(ipc.first());
        }
        return !ipcsocket.isEmpty() || sway.state() == QProcess::NotRunning;
    });
    failure = sway.state() == QProcess::NotRunning ? QStringLiteral("sway ended before it made its sockets")
                                                   : QStringLiteral("sway made no sockets in time");
    if (ipcsocket.isEmpty())
        return;
    if (xwayland) {
        failure = sway.state() == QProcess::NotRunning ? QStringLiteral("sway ended before XWayland was up")
                                                       : QStringLiteral("XWayland did not come up in time");
        if (!waitforfile(folderview.filePath(QStringLiteral("display"))))
            return;
        QFile display(folderview.filePath(QStringLiteral("display")));
        if (!display.open(QIODevice::ReadOnly))
            return;
        xdisplay = QString::fromUtf8(display.readAll()).trimmed();
        failure = QStringLiteral("XWayland named no display, or did not let root in");
        if (xdisplay.isEmpty() || (asroot && !letrootin()))
            return;
    }
    failure = QStringLiteral("wayvnc did not start, or took no connection");
    running = startvnc();
    if (running)
        failure.clear();
}

Compositor::~Compositor()
{
    // wayvnc is a client of sway, so it is stopped while the compositor is still there.
    stop(vnc);
    stop(sway);
}

// The newline at the end shows that the writer has finished its line, so a missing, empty or
// half-written file is not taken.
bool Compositor::waitforfile(const QString &path)
{
    return waitfor([&] {
        QFile file(path);
        return sway.state() == QProcess::Running && file.open(QIODevice::ReadOnly) && file.readAll().endsWith('\n');
    });
}

// XWayland lets in its own user's clients alone, as a desktop's does the
// player's; the tests' clients run as root.
bool Compositor::letrootin()
{
    QProcess xhost;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("DISPLAY"), xdisplay);
    xhost.setProcessEnvironment(environment);
    xhost.setStandardOutputFile(QProcess::nullDevice());
    // xhost runs as nobody, whom the X server already admits, because root cannot yet connect to
    // change the list; the entry added lets in the local user root alone.
    xhost.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                                            QStringLiteral("--"), QStringLiteral("xhost"), QStringLiteral("+si:localuser:root")});
    return finished(xhost);
}

bool Compositor::startvnc()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), vncruntime.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), vncruntime.path());
    // This is the socket's full path, so wayvnc finds sway although its own XDG_RUNTIME_DIR is
    // another folder.
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandsocket);
    vnc.setProcessEnvironment(environment);
    vnc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    vnc.setStandardOutputFile(QProcess::nullDevice());
    const QString socket = vncruntime.filePath(QStringLiteral("vnc"));
    vnc.start(QStringLiteral("wayvnc"), {QStringLiteral("--unix-socket"), QStringLiteral("--keyboard=us"), socket});
    if (!vnc.waitForStarted(toolmsecs))
        return false;
    // A started process is not yet listening, so the connection waits until the socket exists.
    if (!waitfor([&] { return vnc.state() == QProcess::Running && QFile::exists(socket); }))
        return false;
    return input.connectto(socket);
}

QString Compositor::whynot()
{
    return failure + QStringLiteral("; sway wrote: ") + log();
}

// Reading takes the text out of the buffer: a later call, whynot() included, returns only what
// sway has written since.
QString Compositor::log()
{
    return QString::fromUtf8(sway.readAllStandardError());
}

QProcessEnvironment Compositor::environment(const QString &desktop) const
{
    QProcessEnvironment environment = testsown();
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandsocket);
    if (!xdisplay.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), xdisplay);
    return environment;
}

bool Compositor::setxftdpi(int dpi)
{
    return mergexftdpi(environment(QString()), dpi);
}

// A failed or overrunning swaymsg gives empty bytes, which parse as an empty document: windows()
// then finds none and close() returns false.
QByteArray Compositor::ask(const QStringList &message)
{
    QProcess swaymsg;
    swaymsg.setStandardErrorFile(QProcess::nullDevice());
    swaymsg.start(QStringLiteral("swaymsg"), QStringList{QStringLiteral("--socket"), ipcsocket, QStringLiteral("--raw")} + message);
    return finished(swaymsg) ? swaymsg.readAllStandardOutput() : QByteArray();
}

QVector<WaylandWindow> Compositor::windows()
{
    QVector<WaylandWindow> found;
    collect(QJsonDocument::fromJson(ask({QStringLiteral("--type"), QStringLiteral("get_tree")})).object(), &found);
    return found;
}

// Sway answers with an array of results, the first being for this one command. Success means that
// it took the command, not that the window has gone.
bool Compositor::close(const WaylandWindow &window)
{
    const QJsonArray replies = QJsonDocument::fromJson(ask({QStringLiteral("[con_id=%1]").arg(window.id), QStringLiteral("kill")})).array();
    return !replies.isEmpty() && replies.first().toObject().value(QStringLiteral("success")).toBool();
}

// The picture is kept under a running number, so that names sort in the order taken: the seventh,
// labelled start, is 007-start. When grim fails, a null image is returned and still takes a number
// and a place among those kept; the thirteenth picture pushes out the first.
QImage Compositor::screenshot(const QString &label)
{
    QProcess grim;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), vncruntime.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandsocket);
    grim.setProcessEnvironment(environment);
    grim.setStandardErrorFile(QProcess::nullDevice());
    grim.start(QStringLiteral("grim"), {QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-")});
    QImage image;
    if (finished(grim))
        image.loadFromData(grim.readAllStandardOutput(), "PPM");
    image = image.convertToFormat(QImage::Format_RGB32);
    recent.append({QStringLiteral("%1-%2").arg(++taken, 3, 10, QLatin1Char('0')).arg(label), image});
    if (recent.size() > kept)
        recent.removeFirst();
    return image;
}

// The compositor places a window a moment after it maps it, and may move it
// since: where it is now.
QRect Compositor::placeof(const WaylandWindow &window)
{
    // A window no longer in the tree keeps the place it had when the caller's copy was made.
    for (const WaylandWindow &seen : windows())
        if (seen.id == window.id)
            return seen.client;
    return window.client;
}

QImage Compositor::look(const WaylandWindow &window, QSize size, const QString &label)
{
    // A client of 300x200 at 10,20 on an output of scale 1.5 covers 450x300 pixels at 15,30; that
    // part is cut out and scaled to size.
    const QRectF logical(placeof(window));
    const QRect pixels = QRectF(logical.topLeft() * outputscale, logical.size() * outputscale).toRect();
    return screenshot(label).copy(pixels).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Compositor::savescreenshots(const QString &folder) const
{
    QDir().mkpath(folder);
    for (const auto &shot : recent)
        shot.second.save(QDir(folder).filePath(shot.first + QStringLiteral(".png")));
}

// Asks for the window's place anew, so a window moved since windows() is still hit. The added half
// aims at a pixel's middle. With size 600x400 shown as 300x200 at 10,20, the point 100,50 becomes
// 60.25,45.25 logical, and at scale 1.5 the output pixel 90,68. Neither side of size may be zero,
// as both are divisors.
QPoint Compositor::onoutput(const WaylandWindow &window, QSize size, QPoint at)
{
    const QRect client = placeof(window);
    const qreal across = qreal(client.width()) / size.width();
    const qreal down = qreal(client.height()) / size.height();
    const QPointF logical = QPointF(client.topLeft()) + QPointF((at.x() + 0.5) * across, (at.y() + 0.5) * down);
    return (logical * outputscale).toPoint();
}

bool Compositor::key(quint32 keysym)
{
    return input.key(keysym);
}

bool Compositor::click(const WaylandWindow &window, QSize size, QPoint at)
{
    const QPoint point = onoutput(window, size, at);
    return input.click(point);
}

bool Compositor::movepointeraway()
{
    return input.moveto(QPoint(0, 0));
}
