// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Where one of the game's own files lies. A relative path is taken from the
// folder of the program itself, so that an installed game finds the files
// installed with it wherever its folder was put; an absolute path is returned
// exactly as given.
QString inprogramfolder(const QString &path);

// The same, from the program folder `programfolder` (an absolute path).
QString inprogramfolder(const QString &path, const QString &programfolder);
