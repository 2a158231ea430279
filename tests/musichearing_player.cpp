// SPDX-License-Identifier: MIT
// Under Wine there is no sound server of the test's own: the music is heard
// when the player plays on, and hushed when it does not.
#include "musicdriver.h"

#include <QThread>

namespace {

constexpr int listenms = 300;

}

bool MusicDriver::heardnow() const
{
    const Look before = look();
    QThread::msleep(listenms);
    const Look after = look();
    return before.taken && after.taken && after.state == QMediaPlayer::PlayingState && after.position > before.position;
}

bool MusicDriver::hushednow() const
{
    return look().state != QMediaPlayer::PlayingState;
}
