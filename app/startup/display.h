// SPDX-License-Identifier: MIT
#pragma once

// Where the game would show its windows through an X server that does not
// answer (no DISPLAY, as in a terminal without one), Qt aborts the program
// with a core dump. Says so on standard error in one line instead, and ends
// the game with status 1. Reads the arguments Qt reads (-platform, -display);
// to be called before the application object is made.
void requiredisplay(int argc, char *argv[]);
