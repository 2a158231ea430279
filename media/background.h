// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The seven background pictures shared by the three windows.
namespace Background {

constexpr int count = 7;

// The resource path of picture `index`, or an empty path outside 0 to 6.
QString picture(int index);

// Starts decoding picture `index` on a thread of its own, so that the next
// apply() of that picture, the first frame's, need not wait for all of it.
void prefetch(int index);

// Gives `window` a palette rebuilt from the default one, with picture `index`
// as the window brush; outside 0 to 6 the window gets the plain default palette.
void apply(QWidget *window, int index);

}
