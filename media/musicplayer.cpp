// SPDX-License-Identifier: MIT
#include "musicplayer.h"

#include "comapartment.h"

#include <QMediaPlayer>
#include <QThread>

namespace {

// Long enough for GStreamer to take down a playing track on a loaded machine,
// short enough that closing the game is never held for long.
constexpr unsigned long teardownms = 1500;

std::atomic<bool> anystranded{false};

}

Q_DECLARE_METATYPE(std::function<void()>)

MusicPlayer::MusicPlayer(QObject *parent)
    : QObject(parent)
    , thread(new QThread)
    , home(new QObject)
    , player(std::make_shared<std::atomic<QMediaPlayer *>>(nullptr))
{
    qRegisterMetaType<std::function<void()>>();
    keepmultithreadedapartment();
    thread->setObjectName(QStringLiteral("music"));
    home->moveToThread(thread);
    // Queued, in the order handed, and still run once this object is gone.
    connect(this, &MusicPlayer::handed, home, [](const std::function<void()> &call) { call(); }, Qt::QueuedConnection);
    thread->start();
    emit handed([home = home, player = player] { *player = new QMediaPlayer(home); });
}

// Asks the music thread to drop its player and end. A thread stuck in the
// sound system does neither; it is left as it is, with its player and the
// calls still queued for it, since nothing can end it safely.
MusicPlayer::~MusicPlayer()
{
    QThread *const music = thread;
    emit handed([home = home, player = player, music] {
        *player = nullptr;
        delete home;
        music->quit();
    });
    if (thread->wait(teardownms))
        delete thread;
    else
        anystranded = true;
}

// Runs the call on the player in the music thread, after the calls before it.
template <typename Call>
void MusicPlayer::post(Call call)
{
    emit handed([player = player, call] { call(*player->load()); });
}

void MusicPlayer::setMedia(const QMediaContent &media)
{
    post([media](QMediaPlayer &player) { player.setMedia(media); });
}

void MusicPlayer::setVolume(int volume)
{
    post([volume](QMediaPlayer &player) { player.setVolume(volume); });
}

void MusicPlayer::play()
{
    post([](QMediaPlayer &player) { player.play(); });
}

void MusicPlayer::pause()
{
    post([](QMediaPlayer &player) { player.pause(); });
}

QMediaPlayer *MusicPlayer::mediaplayer() const
{
    return player->load();
}

bool MusicPlayer::stranded()
{
    return anystranded;
}
