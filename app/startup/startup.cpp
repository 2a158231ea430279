// SPDX-License-Identifier: MIT
#include "startup.h"

#include "decoderrank.h"
#include "filesizelimit.h"
#include "fontfallback.h"
#include "gameface.h"
#include "glintegration.h"
#include "gstreamerplugins.h"
#include "outputfit.h"
#include "processlimits.h"
#include "runningmark.h"
#include "screenfit.h"
#include "sessionbuswarmup.h"
#include "workingfolder.h"

// The figures are each piece's gain in the first frame, or as said, from
// docs/performance.md#start-up-pieces.
StartUp::StartUp(int argc, char *argv[])
    : windowsystem(requiredisplay(argc, argv))  // correctness: without a display, one line saying so and status 1, not Qt's abort
{
    requireopenfiles();         // correctness: under `ulimit -n 16`, one line saying so and status 1, not a window that hangs
    keepaddressspacesmall();    // correctness: under `ulimit -v`, no crash on a sound thread that cannot allocate
    markrunning();              // correctness: the installer must not replace a running game
    ignorefilesizelimit();      // correctness: under `ulimit -f` a sound library's large pool must not kill the game
    if (windowsystem == WindowSystem::x11)
        turnoffglintegration(); // speed: no OpenGL driver for a game that paints without it; 29 to 33 ms and 52 MiB
    if (windowsystem == WindowSystem::wayland)
        turnoffwaylandgl();     // speed: the same on Wayland; see docs/performance.md#x11-and-wayland-side-by-side
    prefermpg123decoder();      // speed: the light MP3 decoder, no slow video sinks; music in 0.1 s, not 2.8 s, where FFmpeg's plug-ins are
    usegameplugins();           // memory: GStreamer's registry holds the game's plug-ins alone; 3.7 MiB where the extra plug-ins are
    if (windowsystem == WindowSystem::x11 || windowsystem == WindowSystem::windows)
        fitscreen();            // correctness: every window at the desktop's scale, within the work area
}

void StartUp::applicationmade()
{
    sessionbus.emplace(connectsessionbus);  // speed: the menu bar's first question finds the bus connected; 1 to 2 ms
    if (windowsystem == WindowSystem::wayland)
        fitoutputs();           // correctness: at the compositor's scale, every window within its output
    chooseworkingfolder();      // correctness: the installed Windows game has one set of best times however it is started
    paintscaled();              // correctness: a window scaled down paints at its scale
    usegameface();              // memory: the texts' glyphs from a face of the game's characters; 3 MiB
    installfontfallback();      // correctness: a Chinese face for "幼圆", where it is not installed
}
