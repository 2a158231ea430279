// SPDX-License-Identifier: MIT
#include "workarea.h"

#include <QByteArray>
#include <QList>
#include <QVector>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The frame is the window manager's and is known only once a window is on the
// screen; this is room for a title bar and thin borders as common ones draw
// them at 96 dpi. They draw them larger on a desktop of more dots per inch.
const QMargins frameallowance(8, 40, 8, 8);

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;
using PropertyReply = ReplyPointer<xcb_get_property_reply_t>;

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

// The root window's properties `names`, each null where the property or its
// name does not exist. All names are asked for at once, then all properties:
// two round trips.
std::vector<PropertyReply> rootproperties(xcb_connection_t *connection, xcb_window_t root,
                                          std::initializer_list<const char *> names)
{
    std::vector<xcb_intern_atom_cookie_t> atoms;
    for (const char *name : names)
        atoms.push_back(xcb_intern_atom(connection, true, static_cast<uint16_t>(std::strlen(name)), name));
    std::vector<std::optional<xcb_get_property_cookie_t>> asked;
    for (const xcb_intern_atom_cookie_t &atom : atoms) {
        const ReplyPointer<xcb_intern_atom_reply_t> named(xcb_intern_atom_reply(connection, atom, nullptr));
        if (named && named->atom != XCB_ATOM_NONE)
            asked.emplace_back(xcb_get_property(connection, false, root, named->atom, XCB_ATOM_ANY, 0, 16384));
        else
            asked.emplace_back();
    }
    std::vector<PropertyReply> replies;
    for (const auto &cookie : asked)
        replies.emplace_back(cookie ? xcb_get_property_reply(connection, *cookie, nullptr) : nullptr);
    return replies;
}

// The 32-bit CARDINAL values of a property; empty for any other.
QVector<qint64> cardinals(const PropertyReply &property)
{
    QVector<qint64> values;
    if (!property || property->type != XCB_ATOM_CARDINAL || property->format != 32)
        return values;
    const auto *numbers = static_cast<const uint32_t *>(xcb_get_property_value(property.get()));
    for (int index = 0; index < xcb_get_property_value_length(property.get()) / 4; ++index)
        values.append(numbers[index]);
    return values;
}

// The Xft.dpi of the X resources (RESOURCE_MANAGER, as xrdb sets it), where
// desktops put their scale; 0 where it is not there.
int xftdpi(const PropertyReply &resources)
{
    if (!resources || resources->type != XCB_ATOM_STRING || resources->format != 8)
        return 0;
    const QByteArray text(static_cast<const char *>(xcb_get_property_value(resources.get())),
                          xcb_get_property_value_length(resources.get()));
    const QByteArray name("Xft.dpi:");
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith(name))
            continue;
        bool number = false;
        const int dpi = line.mid(name.size()).trimmed().toInt(&number);
        return number && dpi > 0 ? dpi : 0;
    }
    return 0;
}

// The current desktop's rectangle of _NET_WORKAREA, as the window manager
// wrote it; an empty one where there is none.
QRect desktoparea(const QVector<qint64> &areas, const QVector<qint64> &currentdesktop)
{
    const qint64 desktop = currentdesktop.isEmpty() ? 0 : currentdesktop.first();
    if (desktop < 0 || areas.size() < 4 * (desktop + 1))
        return QRect();
    const qint64 *area = areas.constData() + 4 * desktop;
    for (int at = 0; at < 4; ++at)
        if (area[at] > std::numeric_limits<int>::max())
            return QRect();
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

}

// The screen is the X screen, which on several monitors spans them all; the
// work area is the window manager's _NET_WORKAREA of the current desktop, the
// whole screen where no window manager sets one.
ScreenFacts screenfacts()
{
    int number = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, &number));
    if (xcb_connection_has_error(connection.get()))
        return {};
    const xcb_screen_t *screen = screennumber(connection.get(), number);
    if (!screen)
        return {};
    ScreenFacts facts;
    facts.screen = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    const std::vector<PropertyReply> properties =
        rootproperties(connection.get(), screen->root, {"_NET_WORKAREA", "_NET_CURRENT_DESKTOP", "RESOURCE_MANAGER"});
    facts.workarea = desktoparea(cardinals(properties[0]), cardinals(properties[1]));
    if (facts.workarea.isEmpty())
        facts.workarea = facts.screen;
    facts.dpi = xftdpi(properties[2]);
    facts.frame = windowframe(facts.dpi);
    return facts;
}

QMargins windowframe(int dpi)
{
    return frameallowance * desktopscale(dpi);
}
