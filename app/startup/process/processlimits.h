// SPDX-License-Identifier: MIT
#pragma once

// The limits a shell's `ulimit` sets on the game, met before anything else
// starts.

// Under a low limit on open files (`ulimit -n`) Qt waits for good for the X
// server as it makes a window's picture, and GStreamer loads no plug-ins.
// Raises the limit to what the game needs where the hard limit allows, and
// otherwise says so on standard error in one line and ends the game with
// status 1.
void requireopenfiles();

// Each thread that allocates memory gets an arena of its own, which reserves
// 64 MiB of address space: 1.1 GiB for the game and its sound threads, where
// a limit on the address space (`ulimit -v`) may allow 600 MiB. One arena for
// all threads reserves 302 MiB; the game's threads allocate little.
void keepaddressspacesmall();
