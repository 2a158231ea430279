// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "mainwindow.h"
#include "musicdriver.h"
#include "musicplayer.h"
#include "musictracks.h"
#include "startscreen.h"

#include <QPushButton>
#include <QtTest>

#include <utility>

// The real player decodes the configured MP3 files, whatever their length and
// bit rate, in its own thread; on Linux it plays them to the test's own sound
// server, where the test listens to them.
class TestMusic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void musicStartsOnceTheWindowIsShown();
    void firstTrackPlaysFromStartUp();
    void switchMusicStepsThroughTheRingOfSix();
    void soundButtonPausesAndResumesInPlace();
    void switchMusicWhilePausedStartsTheNextTrack();
    void musicGoesOnWhileTheOtherWindowsAreShown();
    void switchMusicBeforeTheFirstPaintStillSwitches();
    void closingEndsTheMusicThread();

private:
    void closescreen();

    StartScreen *screen = nullptr;
    MainWindow *window = nullptr;
    MusicDriver *music = nullptr;
};

void TestMusic::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestMusic::init()
{
    screen = new StartScreen;
    QVERIFY(screen->folder.isValid());
    window = &screen->window;
    music = new MusicDriver(*window);
    QVERIFY(music->soundbutton && music->nextbutton);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(music->player());
}

void TestMusic::cleanup()
{
    closescreen();
}

// The game has one start screen, and one music thread, at a time; Qt
// Multimedia keeps an object of the first thread that made a player, and
// would refuse it as a parent in another music thread while that first one
// is still there (docs/testing.md).
void TestMusic::closescreen()
{
    delete music;
    music = nullptr;
    delete screen;
    screen = nullptr;
}

void TestMusic::musicStartsOnceTheWindowIsShown()
{
    closescreen();
    MainWindow hidden;
    const MusicThreadSettles settles(hidden);
    QTest::qWait(50);
    QVERIFY(!hidden.findChild<MusicPlayer *>());
    hidden.show();
    QTRY_COMPARE(hidden.findChildren<MusicPlayer *>().size(), 1);
    hidden.repaint();
    QTest::qWait(20);
    QCOMPARE(hidden.findChildren<MusicPlayer *>().size(), 1);
}

void TestMusic::firstTrackPlaysFromStartUp()
{
    QCOMPARE(musictracks().size(), 6);
    for (const QString &track : musictracks())
        QVERIFY2(QFileInfo(track).isAbsolute() && QFileInfo::exists(track), qPrintable(track));
    QCOMPARE(music->track(), musictracks().at(0));
    QCOMPARE(music->look().volume, 80);
    QVERIFY(music->soundonpicture());
    QVERIFY(music->heard());
}

void TestMusic::switchMusicStepsThroughTheRingOfSix()
{
    for (int click = 1; click <= 7; ++click) {
        QTest::mouseClick(music->nextbutton, Qt::LeftButton);
        QCOMPARE(music->track(), musictracks().at(click % 6));
        QVERIFY(music->soundonpicture());
        QCOMPARE(music->look().volume, 80);
        QVERIFY(music->heard());
    }
}

void TestMusic::soundButtonPausesAndResumesInPlace()
{
    QTRY_VERIFY_WITH_TIMEOUT(music->look().duration > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(music->playsfrom(music->within(300)), 10000);
    QTest::mouseClick(music->soundbutton, Qt::LeftButton);
    QVERIFY(!music->soundonpicture());
    QCOMPARE(music->soundbutton->styleSheet(), QStringLiteral("border-image: url(:/new/prefix1/C:/Users/yxo/Desktop/声音关1.png);"));
    QTRY_COMPARE(music->look().state, QMediaPlayer::PausedState);
    QVERIFY(music->hushed());
    // A back end may report the paused state a moment before its stream stops
    // (DirectShow does): the pause counts from when the position holds, that
    // is moves by less than half the time between two readings.
    qint64 paused = -1;
    bool held = false;
    QElapsedTimer sampled;
    const auto holds = [&] {
        if (held || (sampled.isValid() && sampled.elapsed() < 100))
            return held;
        sampled.start();
        const qint64 before = std::exchange(paused, music->look().position);
        held = before >= 0 && qAbs(paused - before) < 50;
        return held;
    };
    QTRY_VERIFY(holds());
    QTest::qWait(400);
    QVERIFY(qAbs(music->look().position - paused) < 100);
    QTest::mouseClick(music->soundbutton, Qt::LeftButton);
    QVERIFY(music->soundonpicture());
    QCOMPARE(music->track(), musictracks().at(0));
    QCOMPARE(music->look().volume, 80);
    // Now and then Qt's GStreamer back end reports position 0 for good once a
    // paused stream plays again, while the sound server plays it on
    // (docs/testing.md): the place it resumed from then cannot be read.
    if (!QTest::qWaitFor([&] { return music->playsfrom(paused + music->within(100)); }, 10000)) {
        const MusicDriver::Look now = music->look();
        QCOMPARE(now.state, QMediaPlayer::PlayingState);
        QCOMPARE(now.position, qint64(0));
        QVERIFY(music->heard());
        qInfo("the back end reports position 0 since the music resumed");
        return;
    }
    QVERIFY(music->look().position < paused + 5000);
    QVERIFY(music->heard());
}

void TestMusic::switchMusicWhilePausedStartsTheNextTrack()
{
    QTRY_VERIFY_WITH_TIMEOUT(music->look().duration > 0, 10000);
    const qint64 played = music->within(1500);
    QTRY_VERIFY_WITH_TIMEOUT(music->playsfrom(played), 10000);
    QTest::mouseClick(music->soundbutton, Qt::LeftButton);
    QTRY_COMPARE(music->look().state, QMediaPlayer::PausedState);
    QVERIFY(music->hushed());
    QTest::mouseClick(music->nextbutton, Qt::LeftButton);
    QVERIFY(music->soundonpicture());
    QCOMPARE(music->track(), musictracks().at(1));
    QTRY_VERIFY_WITH_TIMEOUT(music->playsfrom(0), 10000);
    QVERIFY(music->look().position < played);
    QVERIFY(music->heard());
    QTest::mouseClick(music->soundbutton, Qt::LeftButton);
    QVERIFY(!music->soundonpicture());
    QTRY_COMPARE(music->look().state, QMediaPlayer::PausedState);
    QVERIFY(music->hushed());
}

void TestMusic::musicGoesOnWhileTheOtherWindowsAreShown()
{
    QTRY_VERIFY_WITH_TIMEOUT(music->look().duration > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(music->playsfrom(music->within(100)), 10000);
    for (const QString &opener : {QStringLiteral("开始游戏"), QStringLiteral("游戏说明")}) {
        QTest::mouseClick(findbutton(window, opener), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        const qint64 before = music->look().position;
        QTRY_VERIFY(music->playsfrom(before + music->within(200)));
        QCOMPARE(music->track(), musictracks().at(0));
        window->show();
    }
    QCOMPARE(window->findChildren<MusicPlayer *>().size(), 1);
}

// A click can come before the window is first painted; it starts the music
// at once and does its own work on top.
void TestMusic::switchMusicBeforeTheFirstPaintStillSwitches()
{
    closescreen();
    MainWindow fresh;
    const MusicThreadSettles settles(fresh);
    MusicDriver early(fresh);
    early.nextbutton->click();
    QVERIFY(fresh.findChild<MusicPlayer *>());
    QTRY_VERIFY_WITH_TIMEOUT(early.player(), 10000);
    QCOMPARE(early.track(), musictracks().at(1));
    early.soundbutton->click();
    QVERIFY(!early.soundonpicture());
    QTRY_COMPARE(early.look().state, QMediaPlayer::PausedState);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    QTest::qWait(50);
    QCOMPARE(fresh.findChildren<MusicPlayer *>().size(), 1);
    QCOMPARE(early.track(), musictracks().at(1));
}

// The threads of this process named as the music's own.
static int musicthreads()
{
    int count = 0;
    for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "music")
            ++count;
    }
    return count;
}

// With a sound system that is fine, closing the start screen while the music
// plays ends its music thread: none is left behind, stuck or waited for to
// the end of the teardown's time. Where there is a /proc, it tells the threads:
// the system's thread ends a moment after Qt's wait for it returns, once it
// has run its last code, and is given the teardown's 1.5 s to go.
void TestMusic::closingEndsTheMusicThread()
{
    const bool countable = QFileInfo::exists(QStringLiteral("/proc/self/task"));
    QVERIFY(music->heard());
    if (countable)
        QCOMPARE(musicthreads(), 1);
    QVERIFY2(!MusicPlayer::stranded(), "a music thread was left behind before");
    delete music;
    music = nullptr;
    QElapsedTimer closing;
    closing.start();
    delete screen;
    screen = nullptr;
    qInfo("the start screen with its music closed in %lld ms", closing.elapsed());
    QVERIFY2(!MusicPlayer::stranded(), "the music thread was left behind");
    if (countable)
        QTRY_COMPARE_WITH_TIMEOUT(musicthreads(), 0, 1500);
}

QTEST_MAIN(TestMusic)
#include "tst_music.moc"
