// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

// `tessarine --help` and `tessarine --version`, as GNU programs answer them:
// the usage with the keys, or the version, on standard output, and status 0,
// before anything else starts: no display is reached and no window shown.
// Gives the exit status when an argument asked for either, and nothing when
// the game is to start. Every other argument is left to Qt.
std::optional<int> answerinformation(int argc, char *argv[]);
