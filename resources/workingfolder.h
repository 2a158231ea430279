// SPDX-License-Identifier: MIT
#pragma once

// The game keeps its best times in the parent of the folder it is started in.
// Chooses that folder once the application object exists, before the first
// window: on Windows the installed game started in its own program folder
// (from Explorer or a taskbar pin) or in a folder above it (the Run dialog
// starts programs in the player's profile) plays in the player's folder the
// Start-menu shortcut starts it in, so that its best times are the same
// however it is started and nothing is written above the program folder. A
// game started anywhere else, and every game on Linux, where the command
// `tessarine` chooses the folder, stays where it was started.
void chooseworkingfolder();
