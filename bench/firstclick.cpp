// SPDX-License-Identifier: MIT
// Starts the game, clicks its start button DELAY milliseconds after the start
// screen is first drawn, and prints two times in milliseconds from the click:
// when the X server maps the play scene, and when the game first draws into
// it. Then it ends the game.
//   firstclick DELAY FOLDER PROGRAM [ARGUMENT ...]
// FOLDER is the game's working directory; the game's windows are those whose
// _NET_WM_PID is its pid.
#include "layout.h"
#include "xclient.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace xclient;

// The game's windows in the order they are mapped: the start screen, then
// the play scene; each is watched for drawing from its creation on.
struct Watch {
    Display *display;
    int damagebase;
    pid_t pid;
    Window windows[2] = {0, 0};
    double mapped[2] = {0, 0};
    double drawn[2] = {0, 0};
    int count = 0;

    void handle(const XEvent &event)
    {
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && count < 2 && !event.xmap.override_redirect
                   && ownedby(display, event.xmap.window, pid)) {
            mapped[count] = nowms();
            windows[count++] = event.xmap.window;
        } else if (event.type == damagebase + XDamageNotify) {
            const Drawable drawable = reinterpret_cast<const XDamageNotifyEvent &>(event).drawable;
            for (int index = 0; index < count; ++index)
                if (drawable == windows[index] && drawn[index] == 0)
                    drawn[index] = nowms();
        }
    }

    // Until the condition holds; false when the game ended first.
    template <typename Condition>
    bool until(Condition condition)
    {
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        while (!condition()) {
            while (XPending(display) && !condition()) {
                XEvent event;
                XNextEvent(display, &event);
                handle(event);
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return false;
            if (!condition())
                poll(&connection, 1, 5);
        }
        return true;
    }
};

void click(Display *display, Window window)
{
    const QPoint start = Layout::startbutton.center();
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), start.x(), start.y(), &x, &y, &child);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

}

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: firstclick DELAY FOLDER PROGRAM [ARGUMENT ...]\n");
        return 2;
    }
    const double delay = std::atof(argv[1]);
    Display *display = XOpenDisplay(nullptr);
    int damagebase = 0;
    int damageerror = 0;
    int xtest[4];
    if (!display || !XDamageQueryExtension(display, &damagebase, &damageerror)
        || !XTestQueryExtension(display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
        std::fprintf(stderr, "firstclick: no X display with the DAMAGE and XTEST extensions\n");
        return 1;
    }
    XSetErrorHandler(ignoreerror);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    Watch watch{display, damagebase, start(argv[2], argv + 3)};
    bool ok = watch.until([&] { return watch.drawn[0] != 0; });
    if (ok) {
        const double at = watch.drawn[0] + delay;
        ok = watch.until([&] { return nowms() >= at; });
    }
    double clicked = 0;
    if (ok) {
        clicked = nowms();
        click(display, watch.windows[0]);
        ok = watch.until([&] { return watch.drawn[1] != 0; });
    }
    kill(watch.pid, SIGKILL);
    waitpid(watch.pid, nullptr, 0);
    if (!ok) {
        std::fprintf(stderr, "firstclick: the game ended before its play scene was drawn\n");
        return 1;
    }
    std::printf("%.1f %.1f\n", watch.mapped[1] - clicked, watch.drawn[1] - clicked);
    return 0;
}
