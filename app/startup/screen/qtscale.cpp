// SPDX-License-Identifier: MIT
#include "qtscale.h"

#include <QByteArray>

// On X11 every screen has the desktop's one Xft.dpi, so one factor serves all
// windows. Qt sizes texts by Xft.dpi on its own; the scale carries the
// desktop's resolution already, so texts are sized for 96 dpi, the resolution
// the game's windows are laid out at.
void usescale(qreal scale, int dpi)
{
    if (scale != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale, 'g', 10));
    if (dpi > 0 && !qEnvironmentVariableIsSet("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
}
