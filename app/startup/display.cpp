// SPDX-License-Identifier: MIT
#include "display.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The value that follows the option `name` of Qt's, "-name" or "--name".
const char *optionvalue(int argc, char *argv[], const char *name)
{
    // Stops one short of the end, so an option given last, with no value after it, is ignored; the
    // first match wins.
    for (int at = 1; at + 1 < argc; ++at) {
        const char *option = argv[at];
        // Drops one of two dashes, so both spellings go through the same comparison.
        if (std::strncmp(option, "--", 2) == 0)
            ++option;
        if (option[0] == '-' && std::strcmp(option + 1, name) == 0)
            return argv[at + 1];
    }
    return nullptr;
}

// Whether Qt starts its X11 platform, its default here: the platform's name
// comes before any ":arguments".
bool onx11(int argc, char *argv[])
{
    const char *platform = optionvalue(argc, argv, "platform");
    if (!platform)
        platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || !*platform)
        return true;
    // The character after "xcb" has to end the name or begin its arguments: "xcb:arg" matches, a
    // longer name such as "xcbfoo" does not.
    return std::strncmp(platform, "xcb", 3) == 0 && (platform[3] == '\0' || platform[3] == ':');
}

}

void requiredisplay(int argc, char *argv[])
{
    if (!onx11(argc, argv))
        return;
    const char *name = optionvalue(argc, argv, "display");
    if (!name)
        name = std::getenv("DISPLAY");
    // A null name makes xcb read DISPLAY itself. xcb_connect returns an object even when it fails,
    // so the error check and the disconnect are valid either way.
    xcb_connection_t *const connection = xcb_connect(name, nullptr);
    const bool reached = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (reached)
        return;
    if (name && *name)
        std::fprintf(stderr, "tessarine: cannot open the display \"%s\"; the game needs an X server to show its windows\n", name);
    else
        std::fprintf(stderr, "tessarine: no display (DISPLAY is not set); the game needs an X server to show its windows\n");
    std::exit(1);
}
