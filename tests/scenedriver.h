// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class PlayScene;
class QLCDNumber;

// Plays the scene as the start screen does, and reads what it shows.
namespace SceneDriver {

void start(PlayScene &scene, int n, int k);
QString gridmismatch(const PlayScene &scene);   // empty when every cell shows the model
void clicksolution(PlayScene &scene);           // clicks every pending square with the mouse
bool lcdshows(const QLCDNumber *lcd, const QString &text);

}
