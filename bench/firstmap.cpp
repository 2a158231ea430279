// SPDX-License-Identifier: MIT
// Starts a program and prints two times in milliseconds from its start: when
// the X server maps its first top-level window, and when the program first
// draws into that window. Then it ends the program.
//   firstmap FOLDER PROGRAM [ARGUMENT ...]
// FOLDER is the program's working directory. A window counts as the
// program's when its _NET_WM_PID is the program's pid.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowms()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

bool ownedby(Display *display, Window window, pid_t pid)
{
    const Atom wmpid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, wmpid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &remaining, &data) != Success || !data)
        return false;
    const bool owned = count == 1 && format == 32 && *reinterpret_cast<unsigned long *>(data) == static_cast<unsigned long>(pid);
    XFree(data);
    return owned;
}

pid_t start(const char *folder, char **argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (chdir(folder) == 0)
            execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

// A window may be gone by the time it is asked about: not an error here.
int ignoreerror(Display *, XErrorEvent *)
{
    return 0;
}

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
