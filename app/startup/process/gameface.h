// SPDX-License-Identifier: MIT
#pragma once

// Registers the game's own face, compiled in on Linux: WenQuanYi Micro Hei
// cut down to the characters of the game's texts (cmake/gameface.cmake). It
// bears the whole face's family name and takes its place in the game, so every
// text that asks for that face, stands in for "幼圆" with it or falls back to
// it draws as before, from 62 KiB instead of the 3 MiB of the 5 MiB whole
// face that thirty glyphs map into memory. To be called once the application
// object is made.
void usegameface();
