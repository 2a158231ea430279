// SPDX-License-Identifier: MIT
#include "musicdriver.h"

#include "mainwindow.h"
#include "musicplayer.h"
#include "musictracks.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <future>
#include <memory>

namespace {

constexpr int answerms = 10000;
constexpr int hearingms = 15000;

template <typename Condition>
bool waituntil(int msecs, Condition condition)
{
    QElapsedTimer waited;
    waited.start();
    // The condition is asked before the clock, so it is tried at least once, and one that comes
    // true during the last wait still counts.
    while (!condition()) {
        if (waited.elapsed() > msecs)
            return false;
        // qWait runs the event loop, so the window goes on working between two tries.
        QTest::qWait(20);
    }
    return true;
}

}

MusicDriver::MusicDriver(MainWindow &window)
    : window(window)
    , soundbutton(window.findChild<QPushButton *>(QStringLiteral("pushButton")))
    , nextbutton(nullptr)
{
    // Found by its caption as it stands when the driver is made; without a match the pointer stays
    // null.
    for (QPushButton *button : window.findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("切换音乐"))
            nextbutton = button;
}

// The music thread makes its player a moment after the window started the music.
QMediaPlayer *MusicDriver::player() const
{
    const MusicPlayer *music = window.findChild<MusicPlayer *>();
    if (!music)
        return nullptr;
    QElapsedTimer waited;
    waited.start();
    // Sleeps without running this thread's events, and may still return null once the time is up.
    while (!music->mediaplayer() && waited.elapsed() < answerms)
        QThread::msleep(5);
    return music->mediaplayer();
}

// Asked in the music thread, after the calls the window queued there before.
MusicDriver::Look MusicDriver::look() const
{
    QMediaPlayer *const media = player();
    if (!media)
        return Look();
    // Shared with the queued call, which may run after look() has given up and returned; a promise
    // on this stack would be gone by then.
    auto answer = std::make_shared<std::promise<Look>>();
    std::future<Look> looked = answer->get_future();
    // With the player as context the call runs in the thread the player lives in, so its fields
    // are read there and not from the test's thread.
    QMetaObject::invokeMethod(media, [media, answer] {
        Look now;
        now.taken = true;
        now.state = media->state();
        now.status = media->mediaStatus();
        now.position = media->position();
        now.duration = media->duration();
        now.volume = media->volume();
        now.media = media->media();
        answer->set_value(now);
    }, Qt::QueuedConnection);
    if (looked.wait_for(std::chrono::milliseconds(answerms)) != std::future_status::ready)
        return Look();
    return looked.get();
}

QString MusicDriver::track() const
{
    const Look now = look();
    if (!now.taken)
        return QString();
    for (const QString &file : musictracks())
        if (now.media == QMediaContent(QUrl::fromLocalFile(file)))
            return file;
    // Differs from the empty text, which means that no player answered.
    return QStringLiteral("a file that is not a configured track");
}

bool MusicDriver::soundonpicture() const
{
    return soundbutton->styleSheet() == QStringLiteral("border-image: url(:/new/prefix1/C:/Users/yxo/Desktop/声音开1.png);");
}

bool MusicDriver::playsfrom(qint64 atleast) const
{
    const Look now = look();
    return now.taken && now.state == QMediaPlayer::PlayingState && now.position > atleast;
}

bool MusicDriver::loaded() const
{
    // Needs no test of taken: a Look without an answer has UnknownMediaStatus, which is none of
    // the three.
    const QMediaPlayer::MediaStatus status = look().status;
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
        || status == QMediaPlayer::EndOfMedia;
}

qint64 MusicDriver::within(qint64 msecs) const
{
    // For 2000 ms and a track of 3000 ms this gives 1000. While the length is still 0 it gives 0,
    // which playsfrom() takes as any progress at all.
    return qMin(msecs, look().duration / 3);
}

bool MusicDriver::heard() const
{
    // heardnow() and hushednow() may take some time themselves, so the wait can run past the limit
    // by one try.
    return waituntil(hearingms, [this] { return heardnow(); });
}

bool MusicDriver::hushed() const
{
    return waituntil(hearingms, [this] { return hushednow(); });
}

// Handed to the music thread after every call the window handed it, the
// first of which makes the player.
MusicThreadSettles::~MusicThreadSettles()
{
    MusicPlayer *music = window.findChild<MusicPlayer *>();
    if (!music)
        return;
    std::promise<void> answered;
    // The call may hold the promise by reference only because the next line waits for it without a
    // time limit.
    emit music->handed([&answered] { answered.set_value(); });
    answered.get_future().wait();
}
