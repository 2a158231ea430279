// SPDX-License-Identifier: MIT
#pragma once

#include <QMediaContent>
#include <QMediaPlayer>
#include <QString>

class MainWindow;
class QPushButton;

// Reaches the music of the start screen as a player would: its two buttons,
// what the player in the music thread holds, and what comes out of it.
struct MusicDriver
{
    // The player as its own thread sees it at one moment.
    struct Look
    {
        bool taken = false;     // false when there is no player, or its thread did not answer
        QMediaPlayer::State state = QMediaPlayer::StoppedState;
        QMediaPlayer::MediaStatus status = QMediaPlayer::UnknownMediaStatus;
        qint64 position = 0;
        qint64 duration = 0;
        int volume = 0;
        QMediaContent media;
    };

    explicit MusicDriver(MainWindow &window);

    QMediaPlayer *player() const;   // none before the window starts its music
    Look look() const;
    QString track() const;          // the configured track loaded into the player
    bool soundonpicture() const;
    bool playsfrom(qint64 atleast) const;  // plays, and has got past `atleast` ms
    // The track is decoded up to its first sound, playing or paused: what
    // every playable track comes to, whereas its length may be known only
    // once it plays (a constant bit rate with no header that tells it).
    bool loaded() const;
    // msecs, or a third of the track in the player when that is shorter, so
    // that a test reaches that point of any track before the track ends.
    qint64 within(qint64 msecs) const;

    // Whether, within a few seconds, what this process sends to the sound
    // output is music, or nothing at all. Each returns as soon as it is so:
    // a short track may be over a moment later.
    bool heard() const;
    bool hushed() const;

    bool heardnow() const;      // where the sound goes differs between the platforms
    bool hushednow() const;

    MainWindow &window;
    QPushButton *soundbutton;
    QPushButton *nextbutton;
};

// Made after the window it is given, and so ended before it: holds the
// window's close until its music thread, if the window started one, has made
// its player and run every call the window handed it. Loading the sound
// system the first time can take longer than the 1.5 s that the window's
// close waits for the thread; cut short, the thread would be left running
// into the next test and into the exit of the process. The wait is as long
// as it takes, within the test function's time limit.
struct MusicThreadSettles
{
    explicit MusicThreadSettles(MainWindow &window) : window(window) {}
    ~MusicThreadSettles();
    MusicThreadSettles(const MusicThreadSettles &) = delete;
    MusicThreadSettles &operator=(const MusicThreadSettles &) = delete;

    MainWindow &window;
};
