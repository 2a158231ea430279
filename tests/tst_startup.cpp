// SPDX-License-Identifier: MIT
#include "decoderrank.h"
#include "expectedmessages.h"
#include "fontfallback.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

// What main sets up around the application object, before the start screen.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playersOwnDecoderRanksStand();
    void roundedFaceFallsBackToAChineseFace();
};

void TestStartup::initTestCase()
{
    ExpectedMessages::failonothers();
}

// That mpg123 decodes where the player chose nothing, tst_e2e_lean sees in
// the running game; here, a player's own ranks stand as they were.
void TestStartup::playersOwnDecoderRanksStand()
{
    const QByteArray ranks("avdec_mp3:MAX,vaapidecodebin:NONE");
    qputenv("GST_PLUGIN_FEATURE_RANK", ranks);
    prefermpg123decoder();
    QCOMPARE(qgetenv("GST_PLUGIN_FEATURE_RANK"), ranks);
}

// "幼圆" comes with Windows; elsewhere the texts are drawn in one of the
// Chinese faces of the fallback (the set-up installs one).
void TestStartup::roundedFaceFallsBackToAChineseFace()
{
    installfontfallback();
    const QString rounded = QStringLiteral("幼圆");
    // QFontInfo reports the family that was matched, not the one asked for, so the fallback has to
    // be installed before this line.
    const QString family = QFontInfo(QFont(rounded, 12)).family();
    QVERIFY2(family == rounded || QFont::substitutes(rounded).contains(family, Qt::CaseInsensitive), qPrintable(family));
    // A name from the substitution list does not prove that the face has Chinese glyphs, hence the
    // second check.
    QVERIFY2(QFontDatabase().writingSystems(family).contains(QFontDatabase::SimplifiedChinese), qPrintable(family));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
