// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class MainWindow;
class QMediaPlayer;
class QPushButton;

// Reaches the music of the start screen as a player would: its two buttons,
// and the player that they drive, which the window makes once it is first
// on the screen.
struct MusicDriver
{
    explicit MusicDriver(MainWindow &window);

    QMediaPlayer *player() const;   // none before the window's first paint
    QString track() const;          // the configured track loaded into the player
    bool soundonpicture() const;
    bool playsfrom(qint64 atleast) const;  // plays, and has got past `atleast` ms
    // msecs, or a third of the track in the player when that is shorter, so
    // that a test reaches that point of any track before the track ends.
    qint64 within(qint64 msecs) const;

    MainWindow &window;
    QPushButton *soundbutton;
    QPushButton *nextbutton;
};
