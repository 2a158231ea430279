// SPDX-License-Identifier: MIT
#include "mediaplayerbackend.h"

#include <QMediaPlayer>
#include <QUrl>

// Forwards each call to the QMediaPlayer it is handed and keeps no state of its own; MusicPlayer
// queues these calls so that they run in its music thread.
QMediaPlayer *MediaPlayerBackend::makeplayer(QObject *parent)
{
    return new QMediaPlayer(parent);
}

void MediaPlayerBackend::setmedia(QMediaPlayer *player, const QUrl &track)
{
    player->setMedia(track);
}

void MediaPlayerBackend::setvolume(QMediaPlayer *player, int volume)
{
    player->setVolume(volume);
}

void MediaPlayerBackend::play(QMediaPlayer *player)
{
    player->play();
}

void MediaPlayerBackend::pause(QMediaPlayer *player)
{
    player->pause();
}
