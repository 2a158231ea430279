#pragma once

#include <QString>

class MainWindow;
class QMediaPlayer;
class QPushButton;

// Reaches the music of the start screen as a player would: its two buttons,
// and the player that they drive.
struct MusicDriver
{
    explicit MusicDriver(MainWindow &window);

    QString track() const;          // the file loaded into the player
    bool soundonpicture() const;
    bool playsfrom(qint64 atleast) const;  // plays, and has got past `atleast` ms

    QMediaPlayer *player;
    QPushButton *soundbutton;
    QPushButton *nextbutton;
};
