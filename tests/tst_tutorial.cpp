#include "gamefolder.h"
#include "jiaocheng.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

const QString rules = QString::fromUtf8(
    "                          游戏规则介绍\n考验空间想象力！\n\n点击操作盘上的任意一个格子，格子本身和上下左右4个格子都将反色\n"
    "（原来是白色变成黑色，原来是黑色变成白色）。\n\n采用该基本规则拼凑出全是白色格子才算赢。游戏目前有3个关卡，由易到难，\n"
    "由大到小的模式，进入游戏前可以任意挑选游戏模式。\n\n每个格子的解法：");

QLabel *labelat(JiaoCheng &tutorial, const QRect &geometry)
{
    for (QLabel *label : tutorial.findChildren<QLabel *>())
        if (label->geometry() == geometry)
            return label;
    return nullptr;
}

// Puts the shipped pictures where the tutorial looks for them: beneath the
// working directory on Linux, at the absolute paths on Windows.
void placepictures(GameFolder &folder)
{
    const QString shipped = QStringLiteral(TESSARINE_SOURCE_DIR "/resources/tutorial/");
    for (const char *name : {"37.png", "38 .png", "图片2.png"})
        QVERIFY(folder.place(QStringLiteral("C:/Users/yxo/Desktop/") + QString::fromUtf8(name), shipped + QString::fromUtf8(name)));
}

}

class TestTutorial : public QObject
{
    Q_OBJECT

private slots:
    void windowIsFixedWithItsTitle();
    void rulesTextIsExact();
    void widgetsStandWhereTheyBelong_data();
    void widgetsStandWhereTheyBelong();
    void picturesComeFromTheLocalFiles();
    void missingPicturesLeaveTheTextsAlone();
    void backButtonEmitsBackOncePerClick();
};

void TestTutorial::windowIsFixedWithItsTitle()
{
    JiaoCheng tutorial(nullptr);
    QCOMPARE(tutorial.windowTitle(), QStringLiteral("游戏说明"));
    QCOMPARE(tutorial.size(), QSize(1100, 900));
    QCOMPARE(tutorial.minimumSize(), tutorial.maximumSize());
    QVERIFY(!tutorial.menuWidget());
    QVERIFY(!tutorial.centralWidget());
}

void TestTutorial::rulesTextIsExact()
{
    QCOMPARE(rules.size(), 169);
    QCOMPARE(rules.toUtf8().size(), 433);
    JiaoCheng tutorial(nullptr);
    QLabel *label = labelat(tutorial, QRect(60, 60, 1000, 300));
    QVERIFY(label);
    QCOMPARE(label->text(), rules);
    QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    QVERIFY(!label->wordWrap());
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
    QVERIFY(!label->autoFillBackground());
    if (points) {
        QCOMPARE(label->font().family(), QStringLiteral("幼圆"));
        QCOMPARE(label->font().pointSize(), points);
        QCOMPARE(label->font().weight(), 75);
    }
}

void TestTutorial::picturesComeFromTheLocalFiles()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    placepictures(folder);
    JiaoCheng tutorial(nullptr);
    QCOMPARE(labelat(tutorial, QRect(100, 360, 300, 300))->pixmap(Qt::ReturnByValue).size(), QSize(250, 251));
    QCOMPARE(labelat(tutorial, QRect(640, 360, 300, 300))->pixmap(Qt::ReturnByValue).size(), QSize(250, 247));
    QCOMPARE(labelat(tutorial, QRect(950, 750, 150, 150))->pixmap(Qt::ReturnByValue).size(), QSize(130, 130));
    QVERIFY(!labelat(tutorial, QRect(400, 460, 300, 100))->text().isEmpty());
}

void TestTutorial::missingPicturesLeaveTheTextsAlone()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    JiaoCheng tutorial(nullptr);
    for (const QRect &place : {QRect(100, 360, 300, 300), QRect(640, 360, 300, 300), QRect(950, 750, 150, 150)})
        QVERIFY(labelat(tutorial, place)->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(labelat(tutorial, QRect(60, 60, 1000, 300))->text(), rules);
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
    QSignalSpy backs(&tutorial, &JiaoCheng::back);
    QTest::mouseClick(back, Qt::LeftButton);
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(backs.count(), 2);
    tutorial.close();
    QCOMPARE(backs.count(), 2);
}

QTEST_MAIN(TestTutorial)
#include "tst_tutorial.moc"
