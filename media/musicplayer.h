// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class QMediaPlayer;
class QThread;
class QUrl;

// The music of the start screen. Qt's GStreamer back end opens the audio
// output and loads a track in the thread that calls it, and that can take any
// time: a sound server that never answers, the first scan of GStreamer's
// plug-ins. So the QMediaPlayer lives in a thread of its own, and each call
// here is handed to that thread and returns at once. That thread also loads
// Qt Multimedia itself, with the music module (see MusicBackend); without the
// module the game plays in silence.
class MusicPlayer : public QObject
{
    Q_OBJECT

public:
    explicit MusicPlayer(QObject *parent = nullptr);
    ~MusicPlayer() override;

    void setMedia(const QUrl &track);
    void setVolume(int volume);
    void play();
    void pause();

    // The player in the music thread, once that thread has made it; only that
    // thread may call it.
    QMediaPlayer *mediaplayer() const;

    // Whether a music thread had to be left running at its end, stuck in the
    // sound system: the process must then end without its exit handlers.
    static bool stranded();

signals:
    void handed(const std::function<void()> &call);  // to the music thread

private:
    template <typename Call>
    void post(Call call);

    QThread *thread;
    QObject *home;  // lives in the music thread, and is the player's parent there
    // Shared with the calls queued for the thread, which may outlive this object.
    std::shared_ptr<std::atomic<QMediaPlayer *>> player;
};
