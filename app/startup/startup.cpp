// SPDX-License-Identifier: MIT
#include "startup.h"

#include "decoderrank.h"
#include "display.h"
#include "filesizelimit.h"
#include "fontfallback.h"
#include "fontwarmup.h"
#include "glintegration.h"
#include "runningmark.h"
#include "screenfit.h"
#include "sessionbuswarmup.h"

StartUp::StartUp(int argc, char *argv[])
{
    requiredisplay(argc, argv); // correctness: without a display, one line saying so and status 1, not Qt's abort
    markrunning();              // correctness: the installer must not replace a running game
    ignorefilesizelimit();      // correctness: under `ulimit -f` a sound library's large pool must not kill the game
    turnoffglintegration();     // speed: no OpenGL driver loaded for a game that paints without it
    prefermpg123decoder();      // speed: the light MP3 decoder, and no video sinks that take seconds to fail
    fitscreen();                // correctness: every window at the desktop's scale, within the work area
    fonts.emplace(loadfontlist);    // speed: fontconfig reads its fonts while Qt starts
}

void StartUp::applicationmade()
{
    sessionbus.emplace(connectsessionbus);  // speed: the menu bar's first question to the bus finds it connected
    fonts->join();
    paintscaled();              // correctness: a window scaled down paints at its scale
    installfontfallback();      // correctness: the game's face, where it is not installed
}
