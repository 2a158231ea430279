// SPDX-License-Identifier: MIT
#include "display.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The value that follows the option `name` of Qt's, "-name" or "--name".
const char *optionvalue(int argc, char *argv[], const char *name)
{
    // The last argument is not tried as an option, since no value could follow it: `tessarine
    // -platform` gives null.
    for (int at = 1; at + 1 < argc; ++at) {
        const char *option = argv[at];
        if (std::strncmp(option, "--", 2) == 0)
            ++option;
        if (option[0] == '-' && std::strcmp(option + 1, name) == 0)
            return argv[at + 1];
    }
    return nullptr;
}

// The platforms Qt tries, in its order, each without its ":arguments".
QByteArrayList qtplatforms(int argc, char *argv[])
{
    // A null pointer makes an empty QByteArray, so a missing option and an empty value both fall
    // through to the next source.
    QByteArray names = optionvalue(argc, argv, "platform");
    if (names.isEmpty())
        names = qgetenv("QT_QPA_PLATFORM");
    if (names.isEmpty())
        names = qgetenv("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb";
    QByteArrayList platforms;
    // Semicolons separate platforms and a colon begins arguments: "wayland:arg;xcb" gives
    // "wayland" and "xcb".
    for (const QByteArray &name : names.split(';'))
        platforms.append(name.split(':').first());
    return platforms;
}

// Compares the prefix alone, so that variants such as "wayland-egl" count as well.
bool iswayland(const QByteArray &platform)
{
    return platform.startsWith("wayland");
}

// Whether Qt finds its Wayland plug-in (qtwayland5) where it looks for platform plug-ins.
bool waylandplugin()
{
    // Folders from this variable are searched directly, while those from QT_PLUGIN_PATH and Qt's
    // own plug-in folder are searched in their "platforms" subfolder.
    QStringList folders = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &folder : qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.append(folder + QStringLiteral("/platforms"));
    folders.append(QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    for (const QString &folder : folders)
        if (!QDir(folder).entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty())
            return true;
    return false;
}

// The compositor's socket as the Wayland library finds it: WAYLAND_DISPLAY,
// "wayland-0" by default, in XDG_RUNTIME_DIR unless it is a path already.
QByteArray waylandsocket()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    if (name.startsWith('/'))
        return name;
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    // An empty result means that no path could be formed; compositoranswers refuses it, and
    // waylandreached chooses its message by it.
    return folder.isEmpty() ? QByteArray() : folder + '/' + name;
}

// Makes a real connection, because a socket file can outlast the compositor that made it. The
// connection is closed at once and nothing is sent.
bool compositoranswers(const QByteArray &path)
{
    sockaddr_un address{};
    // The path must leave room for a final zero byte, which the zeroed address supplies. On Linux
    // the field holds 108 bytes, so 107 is the longest path accepted.
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // When no socket could be made the descriptor is negative, and both the connect and the close
    // are skipped.
    const bool answers = socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (socket >= 0)
        ::close(socket);
    return answers;
}

// Whether Qt's Wayland platform starts; else why not, in `why`.
bool waylandreached(QByteArray *why)
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return true;    // the compositor handed the connection over
    // Comes before the socket test, so a missing plug-in is the reason given even where a
    // compositor is running.
    if (!waylandplugin()) {
        *why = "Qt's Wayland plug-in (qtwayland5) is not installed";
        return false;
    }
    const QByteArray socket = waylandsocket();
    if (compositoranswers(socket))
        return true;
    *why = socket.isEmpty() ? "no Wayland compositor (XDG_RUNTIME_DIR is not set)"
                            : "no Wayland compositor answers at \"" + socket + '"';
    return false;
}

// Whether Qt's X11 platform starts; else why not, in `why`.
bool x11reached(int argc, char *argv[], QByteArray *why)
{
    QByteArray name = optionvalue(argc, argv, "display");
    if (name.isNull())
        name = qgetenv("DISPLAY");
    // An empty name is passed as null, which leaves xcb to look at DISPLAY. A failed connection is
    // still an object that can be asked for its error and must be disconnected.
    xcb_connection_t *const connection = xcb_connect(name.isEmpty() ? nullptr : name.constData(), nullptr);
    const bool reached = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (!reached)
        *why = name.isEmpty() ? "no display (DISPLAY is not set)" : "cannot open the display \"" + name + '"';
    return reached;
}

}

// Returns at the first platform that can be reached; each failure before it adds a reason and the
// kind of server that was missing. With "wayland;xcb" and neither running, the message joins two
// reasons with a semicolon and asks for "a Wayland compositor or an X server".
WindowSystem requiredisplay(int argc, char *argv[])
{
    QByteArrayList failures;
    QByteArrayList wanted;
    // Names each kind of server once: "wayland;wayland-egl" gives two failures but asks for one
    // compositor.
    const auto want = [&wanted](const QByteArray &server) {
        if (!wanted.contains(server))
            wanted.append(server);
    };
    for (const QByteArray &platform : qtplatforms(argc, argv)) {
        QByteArray why;
        if (iswayland(platform)) {
            if (waylandreached(&why))
                return WindowSystem::wayland;
            want("a Wayland compositor");
        } else if (platform == "xcb") {
            if (x11reached(argc, argv, &why))
                return WindowSystem::x11;
            want("an X server");
        } else {
            // Platforms such as "offscreen" are not probed; the search ends here even if an
            // earlier one in the list failed.
            return WindowSystem::other;
        }
        failures.append(why);
    }
    std::fprintf(stderr, "tessarine: %s; the game needs %s to show its windows\n", failures.join("; ").constData(),
                 wanted.join(" or ").constData());
    // Reached when every platform listed has failed, so a caller never has a failure value to
    // handle.
    std::exit(1);
}
