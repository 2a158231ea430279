// SPDX-License-Identifier: MIT
#include "scaledwindow.h"

#include "desktop.h"
#include "testlayout.h"

#include <cstdlib>

namespace ScaledWindow {

// Converts between the game's own coordinates and those of a scaled window, and judges pictures
// and positions with a little tolerance. One factor, taken from the width alone, serves both axes:
// at a game width of 1100, a window 550 wide has the scale 0.5, and on() puts the client point
// (100, 40) at 50, 20 from its corner.
qreal scaleof(const XWindow &window)
{
    return window.geometry.width() / qreal(GameLook::windowsize.width());
}

QPoint on(const XWindow &window, QPoint client)
{
    return window.geometry.topLeft() + (QPointF(client) * scaleof(window)).toPoint();
}

QRect scaled(const QRect &rect, qreal scale)
{
    return QRectF(QPointF(rect.topLeft()) * scale, QSizeF(rect.size()) * scale).toRect();
}

QImage atgamesize(const QImage &client)
{
    return client.scaled(GameLook::windowsize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Size and divisor come from `a`, so `b` must be as large and neither may be empty.
double meandifference(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return double(sum) / (a.width() * a.height());
}

bool showsbackground(const QImage &client, const QImage &picture, const QImage &other)
{
    const QImage shown = atgamesize(client).copy(TestLayout::plainbackground);
    // Scaling blurs the picture, so the nearer of the two backgrounds wins instead of an exact
    // match.
    return meandifference(shown, picture.copy(TestLayout::plainbackground)) < meandifference(shown, other.copy(TestLayout::plainbackground));
}

bool centredin(const QRect &window, const QRect &area)
{
    constexpr int titlebar = 40;    // the most a title bar takes, at 96 dpi
    // Gap on the left minus gap on the right; an odd remainder leaves a difference of 1. Downwards
    // a title bar adds its height: with 65 above and 35 below, `down` is 30, which passes.
    const int across = (window.left() - area.left()) - (area.right() - window.right());
    const int down = (window.top() - area.top()) - (area.bottom() - window.bottom());
    return qAbs(across) <= 1 && down >= 0 && down <= titlebar;
}

}
