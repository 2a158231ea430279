// SPDX-License-Identifier: MIT
#pragma once

#include "musicbackend.h"

#include <QObject>

// The music module: Qt Multimedia's QMediaPlayer.
class MediaPlayerBackend : public QObject, public MusicBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MusicBackend_iid)
    Q_INTERFACES(MusicBackend)

public:
    // The parent must live in the calling thread and deletes the player with itself, as
    // MusicPlayer's home object does.
    QMediaPlayer *makeplayer(QObject *parent) override;
    void setmedia(QMediaPlayer *player, const QUrl &track) override;
    // The range is 0 to 100; QMediaPlayer clamps a volume outside it.
    void setvolume(QMediaPlayer *player, int volume) override;
    void play(QMediaPlayer *player) override;
    void pause(QMediaPlayer *player) override;
};
