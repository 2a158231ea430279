// SPDX-License-Identifier: MIT
#include "qtscale.h"

#include <QByteArray>
#include <QGuiApplication>

// Windows gives each monitor a resolution of its own. Qt scales each window by
// its monitor's, texts included, and again when the window moves to a monitor
// of another; the factor set here only brings the window down where the
// monitor the game starts on cannot hold it at its own scale.
void usescale(qreal scale, int dpi)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    const qreal monitor = dpi > 0 ? dpi / 96.0 : 1;    // Qt's factor for the monitor, below 96 dpi too
    if (scale != monitor)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale / monitor, 'g', 10));
}
