// SPDX-License-Identifier: MIT
#pragma once

// GStreamer keeps a registry of every plug-in installed, in the memory of each
// program that uses it: 3.7 MiB more for the game where the common extra
// plug-ins (libav, bad, ugly) are installed, none of which it plays with.
// Points GStreamer at the game's own plug-in folder beside the program (links
// to the system's plug-ins that play its music, media/gstreamer-plugins.txt)
// and a registry of the game's own in the player's cache folder, so that
// GStreamer's registry of the player's other programs stays as it is. Leaves
// GStreamer as it is set up where the player has named a plug-in folder or a
// registry, where there is no cache folder, and where the folder's links lead
// nowhere (a tree moved away from the system's plug-ins). To be called before
// anything starts a thread.
void usegameplugins();
