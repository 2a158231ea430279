// SPDX-License-Identifier: MIT
#include "workarea.h"

#include <QVector>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The frame is the window manager's and is known only once a window is on the
// screen; this is room for a title bar and thin borders as common ones draw them.
const QMargins frameallowance(8, 40, 8, 8);

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

struct Disconnect {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};

xcb_screen_t *screennumber(xcb_connection_t *connection, int number)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screens.rem > 0; xcb_screen_next(&screens), --number) {
        if (number == 0)
            return screens.data;
    }
    return nullptr;
}

// The 32-bit CARDINAL values of the root window's property, asked for at
// once; none when the property or its name does not exist.
class Cardinals
{
public:
    Cardinals(xcb_connection_t *connection, xcb_window_t root, const char *name)
        : connection(connection)
        , root(root)
        , atom(xcb_intern_atom(connection, true, static_cast<uint16_t>(std::strlen(name)), name))
    {
    }

    QVector<long> values() const
    {
        const ReplyPointer<xcb_intern_atom_reply_t> named(xcb_intern_atom_reply(connection, atom, nullptr));
        if (!named || named->atom == XCB_ATOM_NONE)
            return {};
        const ReplyPointer<xcb_get_property_reply_t> property(xcb_get_property_reply(
            connection, xcb_get_property(connection, false, root, named->atom, XCB_ATOM_CARDINAL, 0, 1024), nullptr));
        if (!property || property->type != XCB_ATOM_CARDINAL || property->format != 32)
            return {};
        const auto *cardinals = static_cast<const uint32_t *>(xcb_get_property_value(property.get()));
        QVector<long> values;
        for (int index = 0; index < xcb_get_property_value_length(property.get()) / 4; ++index)
            values.append(cardinals[index]);
        return values;
    }

private:
    xcb_connection_t *connection;
    xcb_window_t root;
    xcb_intern_atom_cookie_t atom;
};

}

// The window manager's _NET_WORKAREA of the current desktop, within the
// screen; the whole screen where no window manager sets one.
QRect workarea()
{
    int number = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, &number));
    if (xcb_connection_has_error(connection.get()))
        return QRect();
    const xcb_screen_t *screen = screennumber(connection.get(), number);
    if (!screen)
        return QRect();
    QRect area(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    // Both names are asked for before either answer is read.
    const Cardinals areas(connection.get(), screen->root, "_NET_WORKAREA");
    const Cardinals current(connection.get(), screen->root, "_NET_CURRENT_DESKTOP");
    const QVector<long> desktopareas = areas.values();
    const QVector<long> currentdesktop = current.values();
    const int desktop = currentdesktop.isEmpty() ? 0 : static_cast<int>(currentdesktop.first());
    if (desktop >= 0 && desktopareas.size() >= 4 * (desktop + 1)) {
        const long *desktoparea = desktopareas.constData() + 4 * desktop;
        area &= QRect(static_cast<int>(desktoparea[0]), static_cast<int>(desktoparea[1]),
                      static_cast<int>(desktoparea[2]), static_cast<int>(desktoparea[3]));
    }
    return area;
}

QMargins windowframe()
{
    return frameallowance;
}
