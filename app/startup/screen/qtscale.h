// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// Tells Qt, before the application object is made, to draw every window of the
// game at `scale` on a desktop of `dpi` (0 where the desktop sets none), with
// texts as large against the controls as at 96 dpi. One source file per
// window system.
void usescale(qreal scale, int dpi);
