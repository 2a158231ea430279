// SPDX-License-Identifier: MIT
// What the benchmarks' small X clients share: the clock, starting the
// measured program, and telling its windows by their _NET_WM_PID.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <ctime>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace xclient {

inline double nowms()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

inline bool ownedby(Display *display, Window window, pid_t pid)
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

inline pid_t start(const char *folder, char **argv)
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
inline int ignoreerror(Display *, XErrorEvent *)
{
    return 0;
}

}
