// SPDX-License-Identifier: MIT
// Starts a program and prints two times in milliseconds from its start: when
// the X server maps its first top-level window, and when the program first
// draws into that window. Then it ends the program.
//   firstmap FOLDER PROGRAM [ARGUMENT ...]
// FOLDER is the program's working directory. A window counts as the
// program's when its _NET_WM_PID is the program's pid.
#include "xclient.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace xclient;

namespace {

struct Moments {
    double mapped = 0;
    double drawn = 0;
};

// Every new top-level window is watched for drawing from its creation on,
// so that no drawing can come before the watch; the program's own is known
// only once it is mapped, when its _NET_WM_PID is set.
void handle(Display *display, int damagebase, const XEvent &event, pid_t pid, Window *mine, Moments *moments)
{
    if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
    } else if (event.type == MapNotify && !*mine && !event.xmap.override_redirect
               && ownedby(display, event.xmap.window, pid)) {
        moments->mapped = nowms();
        *mine = event.xmap.window;
    } else if (event.type == damagebase + XDamageNotify && *mine
               && reinterpret_cast<const XDamageNotifyEvent &>(event).drawable == *mine) {
        moments->drawn = nowms();
    }
}

// Waits until the program's window is mapped and drawn into; a program that
// ends first leaves the moments at 0.
Moments watch(Display *display, int damagebase, pid_t pid)
{
    Moments moments;
    Window mine = 0;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (moments.drawn == 0) {
        while (XPending(display) && moments.drawn == 0) {
            XEvent event;
            XNextEvent(display, &event);
            handle(display, damagebase, event, pid, &mine, &moments);
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return Moments();
        poll(&connection, 1, 100);
    }
    return moments;
}

}

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: firstmap FOLDER PROGRAM [ARGUMENT ...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    int damagebase = 0;
    int damageerror = 0;
    if (!display || !XDamageQueryExtension(display, &damagebase, &damageerror)) {
        std::fprintf(stderr, "firstmap: no X display with the DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreerror);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double started = nowms();
    const pid_t pid = start(argv[1], argv + 2);
    const Moments moments = watch(display, damagebase, pid);
    XCloseDisplay(display);
    if (moments.drawn == 0) {
        std::fprintf(stderr, "firstmap: %s ended without a window\n", argv[2]);
        return 1;
    }
    std::printf("%.1f %.1f\n", moments.mapped - started, moments.drawn - started);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
}
