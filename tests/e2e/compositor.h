// SPDX-License-Identifier: MIT
#pragma once

#include "rfbclient.h"

#include <QImage>
#include <QPair>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

// One window as the compositor reports it, in the output's logical pixels
// (the compositor's scale taken out).
struct WaylandWindow
{
    qint64 id = 0;
    QString title;
    QString shell;      // "xdg_shell" for a native Wayland window, "xwayland" for an X11 one
    QRect client;       // the window's own surface, without the compositor's frame
    // Whether the compositor draws the frame. A window of Qt's maps without
    // one and asks for it at once; the compositor then moves it to make room.
    bool decorated = false;

    bool isValid() const { return id != 0; }
};

// A private sway on its headless back end, with one output, and the clients
// that act on it: wayvnc, whose virtual keyboard and pointer take the tests'
// keys and clicks (RfbClient), grim for screenshots, and swaymsg for what the
// compositor knows. Sway refuses to run as root: as root it runs as the user
// nobody, in a runtime folder of its own; its clients connect as root, which
// the socket's permission bits do not stop. With XWayland, its X server is
// started at once, as a desktop's is, and its display is in environment().
class Compositor
{
public:
    Compositor(QSize mode, qreal scale, bool xwayland);
    ~Compositor();
    Compositor(const Compositor &) = delete;
    Compositor &operator=(const Compositor &) = delete;

    bool isRunning() const { return running; }
    QString whynot();   // what kept it from running, with what sway wrote to its standard error
    QString log();      // what sway wrote to its standard error

    // The test's own path, home, locale, time zone, bus and sound server, and
    // a Wayland session of the desktop named `desktop` (XDG_CURRENT_DESKTOP)
    // on this compositor, with XWayland's DISPLAY where it runs. No
    // QT_QPA_PLATFORM: Qt chooses as on a desktop.
    QProcessEnvironment environment(const QString &desktop) const;
    bool setxftdpi(int dpi);    // on XWayland's X server, as GNOME's settings daemon sets it

    qreal scale() const { return outputscale; }
    QVector<WaylandWindow> windows();   // every window on the output, mapped
    QImage screenshot(const QString &label);    // the whole output, in its own pixels
    // A window's surface out of a fresh screenshot, in the window's own
    // pixels (`size`, as the game lays it out), however the compositor scaled it.
    QImage look(const WaylandWindow &window, QSize size, const QString &label);
    void savescreenshots(const QString &folder) const;

    bool key(quint32 keysym);
    bool click(const WaylandWindow &window, QSize size, QPoint at);     // at a point of the window's own pixels
    bool movepointeraway();
    bool close(const WaylandWindow &window);    // as the compositor closes a window for the user     // to the output's corner, out of the screenshots of the windows

private:
    bool waitforfile(const QString &path);
    bool letrootin();
    QByteArray ask(const QStringList &message);     // through swaymsg; its reply
    bool startvnc();
    QPoint onoutput(const WaylandWindow &window, QSize size, QPoint at);
    QRect placeof(const WaylandWindow &window);

    QTemporaryDir runtime;      // sway's
    QTemporaryDir configfolder;
    QTemporaryDir vncruntime;   // wayvnc's
    QProcess sway;
    QProcess vnc;
    RfbClient input;
    QString waylandsocket;
    QString ipcsocket;
    QString xdisplay;
    qreal outputscale;
    bool running = false;
    QString failure;    // the step of the start that failed
    QVector<QPair<QString, QImage>> recent;
    int taken = 0;
};
