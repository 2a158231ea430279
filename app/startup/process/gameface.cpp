// SPDX-License-Identifier: MIT
#include "gameface.h"

#include <QFontDatabase>

// Adds a font to Qt's database from a resource path that the build defines.
void usegameface()
{
    QFontDatabase::addApplicationFont(QStringLiteral(TESSARINE_GAME_FACE_RESOURCE));
}
