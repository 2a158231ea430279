// SPDX-License-Identifier: MIT
#pragma once

// The first text the start screen draws makes fontconfig read its
// configuration and font list, which takes longer than anything else in the
// form. This has it read them now; where there is no such list, it does
// nothing.
void loadfontlist();
