// SPDX-License-Identifier: MIT
#pragma once

// On Wayland the compositor scales each output, integer and fractional
// scales alike, and a client learns an output's size only once it is
// connected; nor can it choose the output its windows go to. To be called on
// Wayland once the application object exists, before the first window: each
// output too small for a window of the game and its frame at the compositor's
// scale shows the game's windows scaled down to fit it, as on X11 (see
// screenfit.h), unless the user has set Qt's scaling; on all others they are
// as the compositor scales them.
void fitoutputs();
