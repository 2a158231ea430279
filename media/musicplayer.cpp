// SPDX-License-Identifier: MIT
#include "musicplayer.h"

#include "addressspace.h"
#include "comapartment.h"
#include "musicbackend.h"
#include "programfolder.h"

#include <QPluginLoader>
#include <QThread>
#include <QUrl>

namespace {

// Long enough for GStreamer to take down a playing track on a loaded machine,
// short enough that closing the game is never held for long.
constexpr unsigned long teardownms = 1500;

std::atomic<bool> anystranded{false};

MusicBackend *loadbackend()
{
    QPluginLoader module(inprogramfolder(QStringLiteral(TESSARINE_MUSIC_MODULE)));
    auto *backend = qobject_cast<MusicBackend *>(module.instance());
    if (!backend)
        qWarning("No music: %s", qPrintable(module.errorString()));
    return backend;
}

// Loaded once, by the first music thread that asks, and never unloaded.
MusicBackend *backend()
{
    static MusicBackend *const loaded = loadbackend();
    return loaded;
}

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
    const QString noroom = noroomformusic();
    if (noroom.isEmpty())
        thread->start();
    if (!thread->isRunning()) {
        qWarning("No music: %s", noroom.isEmpty() ? "the music thread cannot start" : qPrintable(noroom));
        return;
    }
    emit handed([home = home, player = player] {
        if (MusicBackend *const music = backend())
            *player = music->makeplayer(home);
    });
}

// Asks the music thread to drop its player and end. A thread stuck in the
// sound system does neither; it is left as it is, with its player and the
// calls still queued for it, since nothing can end it safely.
MusicPlayer::~MusicPlayer()
{
    if (!thread->isRunning()) {
        delete home;
        delete thread;
        return;
    }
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

// Runs the call on the player in the music thread, after the calls before it;
// without the music module there is no player, and nothing to call.
template <typename Call>
void MusicPlayer::post(Call call)
{
    emit handed([player = player, call] {
        if (QMediaPlayer *const playing = player->load())
            call(*backend(), playing);
    });
}

void MusicPlayer::setMedia(const QUrl &track)
{
    post([track](MusicBackend &music, QMediaPlayer *player) { music.setmedia(player, track); });
}

void MusicPlayer::setVolume(int volume)
{
    post([volume](MusicBackend &music, QMediaPlayer *player) { music.setvolume(player, volume); });
}

void MusicPlayer::play()
{
    post([](MusicBackend &music, QMediaPlayer *player) { music.play(player); });
}

void MusicPlayer::pause()
{
    post([](MusicBackend &music, QMediaPlayer *player) { music.pause(player); });
}

QMediaPlayer *MusicPlayer::mediaplayer() const
{
    return player->load();
}

bool MusicPlayer::stranded()
{
    return anystranded;
}
