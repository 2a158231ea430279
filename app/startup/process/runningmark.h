// SPDX-License-Identifier: MIT
#pragma once

// Marks the game as running for as long as its process lives, where the
// installer and the uninstaller look for it before they replace or remove
// the game's files. Does nothing where no installer needs it.
void markrunning();
