// SPDX-License-Identifier: MIT
#include "decoderrank.h"
#include "expectedmessages.h"
#include "fontfallback.h"
#include "glintegration.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

// What main sets up around the application object, before the start screen.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openglIntegrationIsOffUnlessTheUserChose_data();
    void openglIntegrationIsOffUnlessTheUserChose();
    void mpg123RanksFirstUnlessTheUserRanked_data();
    void mpg123RanksFirstUnlessTheUserRanked();
    void roundedFaceFallsBackToAChineseFace();
};

void TestStartup::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestStartup::openglIntegrationIsOffUnlessTheUserChose_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("nothing chosen") << QByteArray() << QByteArray("none");
    QTest::newRow("the user's choice") << QByteArray("xcb_egl") << QByteArray("xcb_egl");
}

void TestStartup::openglIntegrationIsOffUnlessTheUserChose()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, result);
    if (chosen.isNull())
        qunsetenv("QT_XCB_GL_INTEGRATION");
    else
        qputenv("QT_XCB_GL_INTEGRATION", chosen);
    turnoffglintegration();
    QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), result);
}

void TestStartup::mpg123RanksFirstUnlessTheUserRanked_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("nothing chosen") << QByteArray() << QByteArray("mpg123audiodec:MAX,kmssink:NONE,waylandsink:NONE");
    QTest::newRow("the user's ranks") << QByteArray("avdec_mp3:MAX,vaapidecodebin:NONE")
                                      << QByteArray("avdec_mp3:MAX,vaapidecodebin:NONE");
}

void TestStartup::mpg123RanksFirstUnlessTheUserRanked()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, result);
    if (chosen.isNull())
        qunsetenv("GST_PLUGIN_FEATURE_RANK");
    else
        qputenv("GST_PLUGIN_FEATURE_RANK", chosen);
    prefermpg123decoder();
    QCOMPARE(qgetenv("GST_PLUGIN_FEATURE_RANK"), result);
}

// "幼圆" comes with Windows; elsewhere the texts are drawn in one of the
// Chinese faces of the fallback (the set-up installs one).
void TestStartup::roundedFaceFallsBackToAChineseFace()
{
    installfontfallback();
    const QString rounded = QStringLiteral("幼圆");
    const QString family = QFontInfo(QFont(rounded, 12)).family();
    QVERIFY2(family == rounded || QFont::substitutes(rounded).contains(family, Qt::CaseInsensitive), qPrintable(family));
    QVERIFY2(QFontDatabase().writingSystems(family).contains(QFontDatabase::SimplifiedChinese), qPrintable(family));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
