// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "gamefolder.h"
#include "mainwindow.h"
#include "musicdriver.h"
#include "musictracks.h"
#include "playscene.h"
#include "startscreen.h"

#include <QPushButton>
#include <QtTest>

// Lies in a tree of its own, laid out as the build's, whose music folder
// lacks the second of the shipped tracks.
class TestMissingTrack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void missingTrackLeavesTheGameWorkingAndSilent();
};

void TestMissingTrack::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestMissingTrack::missingTrackLeavesTheGameWorkingAndSilent()
{
    if (QLatin1String(TESSARINE_MUSIC_FROM_PROGRAM).isEmpty())
        QSKIP("the configured tracks are played where they are, none of them missing");
    // The whole test stands on this: the second track, index 1, is listed but has no file.
    QVERIFY(!QFileInfo::exists(musictracks().at(1)));
    const ExpectedMessages missing({QStringLiteral("^GStreamer; Unable to (play|pause) - \"file://.*/02\\.mp3\"$"),
                                    QStringLiteral("^Error: \"Resource not found.\"$"),
                                    // 0x80070002: the file is not found
                                    QStringLiteral("^DirectShowPlayerService::doSetUrlSource: Unresolved error code 0x80070002 ")},
                                   "the second track is missing");
    GameFolder folder;
    MainWindow window;
    // Declared after the window and therefore destroyed before it, while the window still exists.
    const MusicThreadSettles settles(window);
    window.show();
    MusicDriver music(window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The first track must be playing before the switch, so that the silence below comes from the
    // missing file and not from a slow start.
    QTRY_VERIFY_WITH_TIMEOUT(music.playsfrom(100), 10000);

    QTest::mouseClick(music.nextbutton, Qt::LeftButton);
    QCOMPARE(music.track(), musictracks().at(1));
    QVERIFY(music.soundonpicture());
    // The player finds out about the missing file some time after the click, so its status is
    // polled for.
    QTRY_COMPARE_WITH_TIMEOUT(music.look().status, QMediaPlayer::InvalidMedia, 10000);
    QCOMPARE(music.look().position, qint64(0));
    QVERIFY(music.hushed());

    QTest::mouseClick(music.soundbutton, Qt::LeftButton);
    // The sound button still turns its picture off and on, though there is nothing to pause.
    QVERIFY(!music.soundonpicture());
    QTest::mouseClick(music.soundbutton, Qt::LeftButton);
    QVERIFY(music.soundonpicture());

    // A game can be opened and left while the player holds the track it couldn't load.
    QTest::mouseClick(findbutton(&window, QStringLiteral("开始游戏")), Qt::LeftButton);
    QVERIFY(window.findChild<PlayScene *>()->isVisible());
    findbutton(window.findChild<PlayScene *>(), QStringLiteral("返回"))->click();
    QVERIFY(window.isVisible());

    QTest::mouseClick(music.nextbutton, Qt::LeftButton);
    // The next click moves on to index 2, and that track must be heard and get past its start, so
    // the failed one hasn't stopped the player for good.
    QCOMPARE(music.track(), musictracks().at(2));
    QVERIFY(music.heard());
    QTRY_VERIFY_WITH_TIMEOUT(music.playsfrom(100), 10000);
}

QTEST_MAIN(TestMissingTrack)
#include "tst_missingtrack.moc"
