// SPDX-License-Identifier: MIT
#pragma once

// The game paints with the processor alone. Left to itself, Qt on X11 loads
// the OpenGL driver for the first window, which takes longer and more memory
// than all the rest of the start-up. Turns Qt's OpenGL integration off unless
// the user has set QT_XCB_GL_INTEGRATION; to be called before the application
// object is made.
void turnoffglintegration();

// The same on Wayland, where Qt loads the OpenGL driver for its client buffer
// integration although the game's windows are drawn into shared memory:
// names none, unless the user has set QT_WAYLAND_CLIENT_BUFFER_INTEGRATION or
// QT_WAYLAND_DISABLE_HW_INTEGRATION, and keeps Qt's warning that there is none
// off standard error. To be called before the application object is made.
void turnoffwaylandgl();
