// SPDX-License-Identifier: MIT
#include "workarea.h"

#include <QVector>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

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

// The 32-bit CARDINAL values of the root window's properties `names`, each
// empty where the property or its name does not exist. All names are asked
// for at once, then all properties: two round trips.
std::vector<QVector<long>> cardinals(xcb_connection_t *connection, xcb_window_t root,
                                     std::initializer_list<const char *> names)
{
    std::vector<xcb_intern_atom_cookie_t> atoms;
    for (const char *name : names)
        atoms.push_back(xcb_intern_atom(connection, true, static_cast<uint16_t>(std::strlen(name)), name));
    std::vector<std::optional<xcb_get_property_cookie_t>> properties;
    for (const xcb_intern_atom_cookie_t &atom : atoms) {
        const ReplyPointer<xcb_intern_atom_reply_t> named(xcb_intern_atom_reply(connection, atom, nullptr));
        if (named && named->atom != XCB_ATOM_NONE)
            properties.emplace_back(xcb_get_property(connection, false, root, named->atom, XCB_ATOM_CARDINAL, 0, 1024));
        else
            properties.emplace_back();
    }
    std::vector<QVector<long>> values(properties.size());
    for (std::size_t at = 0; at < properties.size(); ++at) {
        if (!properties[at])
            continue;
        const ReplyPointer<xcb_get_property_reply_t> property(xcb_get_property_reply(connection, *properties[at], nullptr));
        if (!property || property->type != XCB_ATOM_CARDINAL || property->format != 32)
            continue;
        const auto *numbers = static_cast<const uint32_t *>(xcb_get_property_value(property.get()));
        for (int index = 0; index < xcb_get_property_value_length(property.get()) / 4; ++index)
            values[at].append(numbers[index]);
    }
    return values;
}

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
    const std::vector<QVector<long>> properties =
        cardinals(connection.get(), screen->root, {"_NET_WORKAREA", "_NET_CURRENT_DESKTOP"});
    const QVector<long> &desktopareas = properties[0];
    const QVector<long> &currentdesktop = properties[1];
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
