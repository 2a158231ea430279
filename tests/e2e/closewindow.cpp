// SPDX-License-Identifier: MIT
// Asks a window to close the way a window manager does when its close button
// is pressed: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. Refuses
// a window that does not take part in that protocol.
//
//     e2e_closewindow WINDOW-ID

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool takesdelete(Display *display, Window window, Atom deletewindow)
{
    Atom *protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count))
        return false;
    bool found = false;
    for (int index = 0; index < count; ++index)
        found = found || protocols[index] == deletewindow;
    XFree(protocols);
    return found;
}

}

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deletewindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!takesdelete(display, window, deletewindow)) {
        std::fprintf(stderr, "%s: window %s does not take WM_DELETE_WINDOW\n", argv[0], argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deletewindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
