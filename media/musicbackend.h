// SPDX-License-Identifier: MIT
#pragma once

#include <QtPlugin>

class QMediaPlayer;
class QObject;
class QUrl;

// What the music module gives the game: the QMediaPlayer and the calls on it.
// Qt Multimedia and the sound libraries it brings are linked into that module
// alone, so that the game starts without loading them; the music thread loads
// the module (see MusicPlayer).
class MusicBackend
{
public:
    virtual ~MusicBackend() = default;

    virtual QMediaPlayer *makeplayer(QObject *parent) = 0;
    virtual void setmedia(QMediaPlayer *player, const QUrl &track) = 0;
    virtual void setvolume(QMediaPlayer *player, int volume) = 0;
    virtual void play(QMediaPlayer *player) = 0;
    virtual void pause(QMediaPlayer *player) = 0;
};

#define MusicBackend_iid "Tessarine.MusicBackend/1"
Q_DECLARE_INTERFACE(MusicBackend, MusicBackend_iid)
