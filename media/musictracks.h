#pragma once

#include <QStringList>

// The six background music files, absolute paths chosen when the game is built.
const QStringList &musictracks();
