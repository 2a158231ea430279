// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "gamefolder.h"
#include "jiaocheng.h"
#include "tutorialpictures.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Compared with the label's text character for character, so the leading spaces and the line
// breaks count too. The text makes ten lines, three of them blank.
const QString rules = QString::fromUtf8(
    "                          游戏规则介绍\n考验空间想象力！\n\n点击操作盘上的任意一个格子，格子本身和上下左右4个格子都将反色\n"
    "（原来是白色变成黑色，原来是黑色变成白色）。\n\n采用该基本规则拼凑出全是白色格子才算赢。游戏目前有3个关卡，由易到难，\n"
    "由大到小的模式，进入游戏前可以任意挑选游戏模式。\n\n每个格子的解法：");

// Finds a label by its exact place in its parent, as the tests know the labels by nothing else. A
// label moved or resized by one pixel gives nullptr.
QLabel *labelat(JiaoCheng &tutorial, const QRect &geometry)
{
    for (QLabel *label : tutorial.findChildren<QLabel *>())
        if (label->geometry() == geometry)
            return label;
    return nullptr;
}

// The picture a label shows, read through its property as every Qt 5 has it.
QPixmap pictureof(const QLabel *label)
{
    return label->property("pixmap").value<QPixmap>();
}

// One index runs through the names, the places and a row's AtPath values: index 0 is the picture
// at 100, 360. The order here must stay that of pictureplaces.
const char *const picturenames[] = {TUTORIAL_PICTURES};
const QRect pictureplaces[] = {QRect(100, 360, 300, 300), QRect(640, 360, 300, 300), QRect(950, 750, 150, 150)};

// A picture no other is mistaken for: its own size, colour and a diagonal.
QImage ownpicture(int index)
{
    // Indexes 0, 1 and 2 give 40 x 70, 70 x 50 and 100 x 30, with hues 0, 120 and 240. The height
    // shrinks by 20 a step, so index 4 would leave no valid image.
    QImage image(40 + 30 * index, 70 - 20 * index, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv(120 * index, 200, 220));
    for (int step = 0; step < qMin(image.width(), image.height()); ++step)
        image.setPixel(step, step, qRgba(10, 20, 30, 128));
    return image;
}

// Reads the picture from the source tree, not from the resources built into the program, so that a
// compiled-in copy is held against the file itself. A file that cannot be read gives a null image,
// which the caller checks for.
QImage shipped(int index)
{
    return QImage(QStringLiteral(TESSARINE_SOURCE_DIR "/resources/tutorial/") + QString::fromUtf8(picturenames[index]));
}

// QImage's comparison takes images of different formats as different, and premultiplying rounds
// the colours of the half-transparent diagonal. Both sides go through this same conversion before
// they are compared.
QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What lies at one of the three paths.
enum class AtPath { nothing, ownpicture, nopicture };

}

// Lets QVector<AtPath> be a column of test data. It has to stand outside the unnamed namespace and
// before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(AtPath)

class TestTutorial : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowIsFixedWithItsTitle();
    void rulesTextIsShownWhole();
    void widgetsStandWhereTheyBelong_data();
    void widgetsStandWhereTheyBelong();
    void picturesAtThePathsWinOverTheCompiledInCopies_data();
    void picturesAtThePathsWinOverTheCompiledInCopies();
    void backButtonEmitsBackOncePerClick();
};

void TestTutorial::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestTutorial::windowIsFixedWithItsTitle()
{
    JiaoCheng tutorial(nullptr);
    QCOMPARE(tutorial.windowTitle(), QStringLiteral("游戏说明"));
    QCOMPARE(tutorial.size(), QSize(1100, 900));
    // Equal limits are what keep the user from resizing the window.
    QCOMPARE(tutorial.minimumSize(), tutorial.maximumSize());
    // menuWidget only looks, whereas menuBar would create an empty menu bar where there is none.
    QVERIFY(!tutorial.menuWidget());
    QVERIFY(!tutorial.centralWidget());
}

// Every line of the rules, in the label's own font, lies within the label.
void TestTutorial::rulesTextIsShownWhole()
{
    JiaoCheng tutorial(nullptr);
    tutorial.show();
    QLabel *label = labelat(tutorial, QRect(60, 60, 1000, 300));
    QVERIFY(label);
    QCOMPARE(label->text(), rules);
    QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    QVERIFY(!label->wordWrap());
    // The rectangle is not clipped to the label: text that is too tall sticks out above and below,
    // as it is centred, and the check sees it. Ten lines in a label 300 pixels high leave each at
    // most 30.
    const QRect drawn = label->fontMetrics().boundingRect(label->contentsRect(), int(label->alignment()), label->text());
    QVERIFY2(label->contentsRect().contains(drawn),
             qPrintable(QStringLiteral("the rules take %1 x %2 pixels").arg(drawn.width()).arg(drawn.height())));
}

void TestTutorial::widgetsStandWhereTheyBelong_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points");
    QTest::newRow("rules") << QRect(60, 60, 1000, 300) << rules << 10;
    QTest::newRow("before picture") << QRect(100, 360, 300, 300) << "" << 0;
    QTest::newRow("caption") << QRect(400, 460, 300, 100) << "如图，点击蓝色\n圆形所在方块" << 10;
    QTest::newRow("after picture") << QRect(640, 360, 300, 300) << "" << 0;
    QTest::newRow("decoration") << QRect(950, 750, 150, 150) << "" << 0;
}

void TestTutorial::widgetsStandWhereTheyBelong()
{
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, points);
    JiaoCheng tutorial(nullptr);
    tutorial.show();
    QLabel *label = labelat(tutorial, geometry);
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), text);
    // The caption reaches from x 400 to 699 and the after picture starts at 640, so they overlap
    // by 60 pixels. A filled background would cover that strip of the label beneath.
    QVERIFY(!label->autoFillBackground());
    // Rows with 0 points are the pictures, whose font does not matter.
    if (points) {
        // QFont gives the family that was asked for, not the one found, so this holds on machines
        // without the face too.
        QCOMPARE(label->font().family(), QStringLiteral("幼圆"));
        QCOMPARE(label->font().pointSize(), points);
        QCOMPARE(label->font().weight(), 75);
    }
}

// A readable picture at the path is shown; in its place the window shows its
// compiled-in copy of the shipped picture.
void TestTutorial::picturesAtThePathsWinOverTheCompiledInCopies_data()
{
    QTest::addColumn<QVector<AtPath>>("atpaths");
    const AtPath nothing = AtPath::nothing, own = AtPath::ownpicture, broken = AtPath::nopicture;
    QTest::newRow("no files") << QVector<AtPath>{nothing, nothing, nothing};
    QTest::newRow("own pictures") << QVector<AtPath>{own, own, own};
    QTest::newRow("files that are no pictures") << QVector<AtPath>{broken, broken, broken};
    // Mixed rows show that each path is judged by itself: one file missing or broken must not
    // change what the other labels show.
    QTest::newRow("one of each") << QVector<AtPath>{own, nothing, broken};
    QTest::newRow("only the decoration missing") << QVector<AtPath>{own, own, nothing};
}

void TestTutorial::picturesAtThePathsWinOverTheCompiledInCopies()
{
    QFETCH(QVector<AtPath>, atpaths);
    GameFolder folder;
    QVERIFY(folder.isValid());
    for (int index = 0; index < 3; ++index) {
        // Beneath the game folder on Linux, on drive C: on Windows.
        const QString path = QStringLiteral(TUTORIAL_FOLDER) + QString::fromUtf8(picturenames[index]);
        const QString source = folder.recordpath(QStringLiteral("picture%1").arg(index));
        if (atpaths[index] == AtPath::nothing) {
            // A file left at the path would be shown instead of the compiled-in copy, and the row
            // would test something else.
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path + QStringLiteral(" is left over")));
            continue;
        }
        if (atpaths[index] == AtPath::ownpicture) {
            // The format is named because the file name has no suffix to tell it from. PNG loses
            // nothing, so the pixels can be compared exactly.
            QVERIFY(ownpicture(index).save(source, "PNG"));
        } else {
            // The file is closed at the end of this block, which puts its contents on the disk
            // before place is called.
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("not a picture\n") > 0);
        }
        QVERIFY(folder.place(path, source));
    }

    // Made only now, when the files lie at their paths.
    JiaoCheng tutorial(nullptr);
    tutorial.showpictures();
    for (int index = 0; index < 3; ++index) {
        // A missing file and a broken one lead to the same result, the shipped picture.
        const QImage expected = atpaths[index] == AtPath::ownpicture ? ownpicture(index) : shipped(index);
        QVERIFY(!expected.isNull());
        const QImage shown = pictureof(labelat(tutorial, pictureplaces[index])).toImage();
        // The label must hold the picture unscaled: 40 x 70 stays so in a label of 300 x 300.
        QCOMPARE(shown.size(), expected.size());
        QVERIFY2(premultiplied(shown) == premultiplied(expected), picturenames[index]);
    }
    // Setting a picture on a QLabel clears its text, so a picture put on the wrong label would
    // show here.
    QCOMPARE(labelat(tutorial, QRect(60, 60, 1000, 300))->text(), rules);
    QCOMPARE(labelat(tutorial, QRect(400, 460, 300, 100))->text(), QStringLiteral("如图，点击蓝色\n圆形所在方块"));
}

void TestTutorial::backButtonEmitsBackOncePerClick()
{
    JiaoCheng tutorial(nullptr);
    tutorial.show();
    QPushButton *back = tutorial.findChild<QPushButton *>();
    QVERIFY(back);
    QCOMPARE(back->text(), QStringLiteral("返回"));
    QCOMPARE(back->geometry(), QRect(0, 0, 100, 60));
    QVERIFY(back->isFlat());
    QCOMPARE(back->font().pointSize(), 12);
    QCOMPARE(back->font().weight(), 75);
    // The spy counts only from here on, so it must exist before the first click.
    QSignalSpy backs(&tutorial, &JiaoCheng::back);
    QTest::mouseClick(back, Qt::LeftButton);
    QTest::mouseClick(back, Qt::LeftButton);
    // Read without waiting: the signal has to come within the click itself. A button connected
    // twice would give 4.
    QCOMPARE(backs.count(), 2);
    tutorial.close();
    // Closing the window is not going back, so the count stays.
    QCOMPARE(backs.count(), 2);
}

QTEST_MAIN(TestTutorial)
#include "tst_tutorial.moc"
