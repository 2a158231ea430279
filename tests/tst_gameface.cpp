// SPDX-License-Identifier: MIT
// The game's face, cut out of WenQuanYi Micro Hei, draws each of its
// characters as the whole face draws it: the same glyph, the same advance, at
// the sizes of the game's texts, hinted as the desktop hints them at 100 % and
// unhinted as Qt draws them when it scales.
#include "testfiles.h"

#include <QRawFont>
#include <QtTest>

namespace {

QString codepoint(uint code)
{
    return QStringLiteral("U+%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
}

}

class TestGameFace : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsTheWholeFace_data();
    void drawsAsTheWholeFace();
};

void TestGameFace::drawsAsTheWholeFace_data()
{
    QTest::addColumn<qreal>("pixels");
    QTest::addColumn<QFont::HintingPreference>("hinting");
    // 12 and 10 points at 96 dpi; the desktop's hinting is fontconfig's
    // "slight", which Qt hints vertically.
    QTest::newRow("buttons, 100 %") << 16.0 << QFont::PreferVerticalHinting;
    QTest::newRow("rules text, 100 %") << 40.0 / 3 << QFont::PreferVerticalHinting;
    QTest::newRow("buttons, 150 %") << 24.0 << QFont::PreferNoHinting;
}

void TestGameFace::drawsAsTheWholeFace()
{
    QFETCH(qreal, pixels);
    QFETCH(QFont::HintingPreference, hinting);
    const QRawFont cut(filecontent(QStringLiteral(TESSARINE_GAME_FACE_RESOURCE)), pixels, hinting);
    const QRawFont whole(filecontent(QStringLiteral(TESSARINE_FACE_SOURCE)), pixels, hinting);
    QVERIFY(cut.isValid());
    QVERIFY(whole.isValid());
    QCOMPARE(cut.familyName(), whole.familyName());
    QVERIFY(cut.supportsCharacter(QChar(u'游')));

    for (uint code = 0x20; code <= 0xffff; ++code) {
        const QChar character(code);
        if (character.isSurrogate() || !cut.supportsCharacter(character))
            continue;
        const QString text(character);
        QVERIFY2(whole.supportsCharacter(character), qPrintable(codepoint(code)));
        const QVector<quint32> cutglyph = cut.glyphIndexesForString(text);
        const QVector<quint32> wholeglyph = whole.glyphIndexesForString(text);
        QCOMPARE(cut.advancesForGlyphIndexes(cutglyph), whole.advancesForGlyphIndexes(wholeglyph));
        const QImage cutimage = cut.alphaMapForGlyph(cutglyph.first());
        const QImage wholeimage = whole.alphaMapForGlyph(wholeglyph.first());
        QVERIFY2(cutimage == wholeimage, qPrintable(codepoint(code) + QLatin1Char(' ') + text));
    }
}

QTEST_MAIN(TestGameFace)
#include "tst_gameface.moc"
