// SPDX-License-Identifier: MIT
#include "commandline.h"

#include <cstdio>
#include <cstring>

namespace {

// Answers two informational options from the program's own argument list, before Qt has seen it.
// answerinformation looks for an exact match anywhere after the program name, picks one of two
// fixed texts and writes it to standard output. The optional it returns tells the caller whether
// to exit with that status or to go on and start the game.
const char usage[] =
    "Usage: tessarine [Qt option]...\n"
    "A puzzle for one player: a click inverts a square and its four neighbours,\n"
    "and the game is won when every square is white. Best times are kept per mode.\n"
    "\n"
    "Keys:\n"
    "  Tab, Shift+Tab    go through the controls in reading order\n"
    "  Space             press the focused control\n"
    "  arrow keys        move on the board from square to square\n"
    "  Space, Enter      press the square\n"
    "  F10               open the menu of modes (Alt too, on Windows);\n"
    "                    the arrow keys and Enter choose, Escape closes it\n"
    "  Escape            leave a game or the rules\n"
    "\n"
    "Screen readers (Orca through AT-SPI, or UI Automation on Windows) read\n"
    "every control, each square with its row, its column and its colour.\n"
    "\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "Qt's options, such as -platform, apply. See tessarine(6).\n";

const char version[] =
    "tessarine " TESSARINE_VERSION "\n"
    "Copyright (C) Tessarine developers\n"
    "This is free software under the MIT licence: you are free to change and\n"
    "redistribute it. There is NO WARRANTY, to the extent permitted by law.\n";

bool asked(int argc, char *argv[], const char *option)
{
    // Starts at 1 because argv[0] is the program's name.
    for (int at = 1; at < argc; ++at)
        if (std::strcmp(argv[at], option) == 0)
            return true;
    return false;
}

}

std::optional<int> answerinformation(int argc, char *argv[])
{
    // The help is looked for first, so `--version --help` prints the usage.
    const char *text = asked(argc, argv, "--help") ? usage : asked(argc, argv, "--version") ? version : nullptr;
    if (!text)
        return std::nullopt;
    // The flush makes a failed write show here, while the status can still change: output to a
    // full disk gives 1.
    const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 1;
}
