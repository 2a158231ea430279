// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

struct XWindow;

// A window of the game as a small screen shows it: scaled down alike across
// and down from the game's own 1100 x 900.
namespace ScaledWindow {

qreal scaleof(const XWindow &window);
QPoint on(const XWindow &window, QPoint client);    // a point of the game's coordinates, on the screen
QRect scaled(const QRect &rect, qreal scale);
QImage atgamesize(const QImage &client);            // the window's picture at the game's size

// Whether the window (its client area) lies in the middle of the work area:
// as far from its left as from its right, and from its top as from its bottom
// but for the room a title bar takes above it.
bool centredin(const QRect &window, const QRect &area);

double meandifference(const QImage &a, const QImage &b);    // in grey levels, for pictures of one size
// True when the picture shows the background `picture` more than `other` where only the background shows.
bool showsbackground(const QImage &client, const QImage &picture, const QImage &other);

}
