// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// The six background music files, as absolute paths. The list is chosen when
// the game is built; a name in it that is relative lies beneath the program's
// own folder (see inprogramfolder) and is made absolute on first use.
const QStringList &musictracks();
