// SPDX-License-Identifier: MIT
#include "workarea.h"

#include <QVector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The frame is the window manager's and is known only once a window is on the
// screen; this is room for a title bar and thin borders as common ones draw them.
const QMargins frameallowance(8, 40, 8, 8);

QVector<long> cardinals(Display *display, const char *name)
{
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    QVector<long> values;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False, XA_CARDINAL,
                           &type, &format, &count, &remaining, &data) == Success
        && type == XA_CARDINAL && format == 32) {
        const long *longs = reinterpret_cast<const long *>(data);
        for (unsigned long index = 0; index < count; ++index)
            values.append(longs[index]);
    }
    if (data)
        XFree(data);
    return values;
}

}

// The window manager's _NET_WORKAREA of the current desktop, within the
// screen; the whole screen where no window manager sets one.
QRect workarea()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return QRect();
    const int screen = DefaultScreen(display);
    QRect area(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
    const QVector<long> areas = cardinals(display, "_NET_WORKAREA");
    const QVector<long> current = cardinals(display, "_NET_CURRENT_DESKTOP");
    const int desktop = current.isEmpty() ? 0 : static_cast<int>(current.first());
    if (desktop >= 0 && areas.size() >= 4 * (desktop + 1)) {
        const long *desktoparea = areas.constData() + 4 * desktop;
        area &= QRect(static_cast<int>(desktoparea[0]), static_cast<int>(desktoparea[1]),
                      static_cast<int>(desktoparea[2]), static_cast<int>(desktoparea[3]));
    }
    XCloseDisplay(display);
    return area;
}

QMargins windowframe()
{
    return frameallowance;
}
