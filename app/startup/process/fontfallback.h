// SPDX-License-Identifier: MIT
#pragma once

// The game's texts ask for the rounded Chinese face "幼圆"; where it is not
// installed, this maps it to Chinese faces that are common on Linux and Windows.
void installfontfallback();
