// SPDX-License-Identifier: MIT
#include "assetnames.h"
#include "comapartment.h"
#include "expectedmessages.h"

#include <QImage>
#include <QImageReader>
#include <QMediaPlayer>
#include <QUrl>
#include <QtTest>

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyResourceOpensAtItsSize_data();
    void everyResourceOpensAtItsSize();
    void shippedTracksLastOverAMinute_data();
    void shippedTracksLastOverAMinute();
};

void TestAssets::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestAssets::everyResourceOpensAtItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    const QString folder = QStringLiteral(PICTURE_FOLDER);
    for (const char *name : {BACKGROUND_PICTURES})
        QTest::newRow(name) << folder + QString::fromUtf8(name) << QSize(1100, 900) << QByteArray("jpeg");
    QTest::newRow("sound on") << folder + "声音开1.png" << QSize(211, 219) << QByteArray("png");
    QTest::newRow("sound off") << folder + "声音关1.png" << QSize(187, 219) << QByteArray("png");
    QTest::newRow("window icon") << ":/image/icon.ico" << QSize(256, 256) << QByteArray("ico");
    QTest::newRow("victory icon") << ":/image/icon1.ico" << QSize(32, 32) << QByteArray("ico");
}

void TestAssets::everyResourceOpensAtItsSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    // Checked before the size, so that a failed decode reports the reader's own error.
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
}

void TestAssets::shippedTracksLastOverAMinute_data()
{
    QTest::addColumn<QString>("track");
    for (const char *name : {SHIPPED_TRACKS})
        QTest::newRow(name) << QStringLiteral(TESSARINE_SOURCE_DIR "/resources/music/") + QString::fromLatin1(name);
}

// The tracks in resources/music, whatever tracks the build is configured with.
void TestAssets::shippedTracksLastOverAMinute()
{
    QFETCH(QString, track);
    keepmultithreadedapartment();   // as the game does before its first player
    QMediaPlayer player;
    player.setMedia(QUrl::fromLocalFile(track));
    // Media loads asynchronously and the duration stays 0 until it is known, so this runs the
    // event loop for up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(player.duration() > 0, 30000);
    // In milliseconds: 66000 still passes, 69000 no longer does.
    QVERIFY2(player.duration() >= 66000 && player.duration() < 69000, qPrintable(QString::number(player.duration())));
}

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
