// SPDX-License-Identifier: MIT
#include "assetnames.h"
#include "background.h"
#include "expectedmessages.h"
#include "jiaocheng.h"
#include "mainwindow.h"
#include "playscene.h"
#include "startscreen.h"

#include <QPushButton>
#include <QtTest>

namespace {

const QString folder = QStringLiteral(PICTURE_FOLDER);

// The picture a window shows as its background, or a null image.
QImage shownpicture(const QWidget *window)
{
    const QBrush brush = window->palette().brush(QPalette::Active, QPalette::Window);
    if (brush.style() != Qt::TexturePattern)
        return QImage();
    // The picture must be the same pixmap in all three colour groups, or it would change when the
    // window loses focus or is disabled; a mismatch counts as no picture.
    for (QPalette::ColorGroup group : {QPalette::Inactive, QPalette::Disabled})
        if (window->palette().brush(group, QPalette::Window).texture().cacheKey() != brush.texture().cacheKey())
            return QImage();
    return brush.texture().toImage();
}

bool shows(const QWidget *window, const QString &name)
{
    const QImage expected = QImage(folder + name).convertToFormat(QImage::Format_RGB32);
    return window->autoFillBackground() && !expected.isNull()
        && shownpicture(window).convertToFormat(QImage::Format_RGB32) == expected;
}

}

class TestBackground : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonStepsThroughTheRingOfSeven();
    void sceneOpensWithTheFirstPictureByDefault();
    void chosenPictureFollowsIntoSceneAndTutorial();
    void tutorialTakesANewChoiceOnItsNextOpening();
    void indexOutsideTheTableLeavesTheDefaultPalette();
    void paletteIsRebuiltFromTheDefault();
    void windowsShowingOnePictureShareIt();

private:
    // Owned by the test object from init to cleanup; `window` points into it and is dangling once
    // it is deleted.
    StartScreen *screen = nullptr;
    MainWindow *window = nullptr;
};

void TestBackground::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestBackground::init()
{
    screen = new StartScreen;
    QVERIFY(screen->folder.isValid());
    window = &screen->window;
}

void TestBackground::cleanup()
{
    delete screen;
}

void TestBackground::buttonStepsThroughTheRingOfSeven()
{
    QVERIFY(shows(window, "2.jpg"));
    QPushButton *next = findbutton(window, "切换背景");
    // The pictures after each click, starting from 2.jpg. The seventh click is back at 2.jpg, and
    // the eighth shows 4.JPG again, which proves that the ring closes.
    const QStringList ring = {"4.JPG", "1.jpg", "3.jpg", "5.JPG", "6.JPG", "7.JPG", "2.jpg", "4.JPG"};
    for (const QString &picture : ring) {
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY2(shows(window, picture), qPrintable(picture));
    }
}

void TestBackground::sceneOpensWithTheFirstPictureByDefault()
{
    QTest::mouseClick(findbutton(window, "开始游戏"), Qt::LeftButton);
    QVERIFY(shows(window->findChild<PlayScene *>(), "2.jpg"));
}

void TestBackground::chosenPictureFollowsIntoSceneAndTutorial()
{
    for (int click = 0; click < 3; ++click)
        QTest::mouseClick(findbutton(window, "切换背景"), Qt::LeftButton);
    auto *scene = window->findChild<PlayScene *>();
    QTest::mouseClick(findbutton(window, "开始游戏"), Qt::LeftButton);
    QVERIFY(shows(scene, "3.jpg"));
    QCOMPARE(screen->game.backgroundindex(), 3);
    QTest::mouseClick(findbutton(scene, "返回"), Qt::LeftButton);
    auto *tutorial = window->findChild<JiaoCheng *>();
    QTest::mouseClick(findbutton(window, "游戏说明"), Qt::LeftButton);
    QVERIFY(shows(tutorial, "3.jpg"));
}

void TestBackground::tutorialTakesANewChoiceOnItsNextOpening()
{
    auto *tutorial = window->findChild<JiaoCheng *>();
    QTest::mouseClick(findbutton(window, "游戏说明"), Qt::LeftButton);
    QVERIFY(shows(tutorial, "2.jpg"));
    QTest::mouseClick(findbutton(tutorial, "返回"), Qt::LeftButton);
    QTest::mouseClick(findbutton(window, "切换背景"), Qt::LeftButton);
    // The hidden tutorial keeps its old picture; the new choice reaches it only when the button
    // opens it again.
    QVERIFY(shows(tutorial, "2.jpg"));
    QTest::mouseClick(findbutton(window, "游戏说明"), Qt::LeftButton);
    QVERIFY(shows(tutorial, "4.JPG"));
}

void TestBackground::indexOutsideTheTableLeavesTheDefaultPalette()
{
    auto *scene = window->findChild<PlayScene *>();
    auto *tutorial = window->findChild<JiaoCheng *>();
    QTest::mouseClick(findbutton(window, "开始游戏"), Qt::LeftButton);
    QVERIFY(shows(scene, "2.jpg"));
    // The table holds indexes 0 to 6, so -1 and 7 lie just outside its two ends.
    for (int index : {-1, 7, 100}) {
        // Each round first puts a real picture back, so that the default palette found below comes
        // from this index and not from the round before.
        scene->receivebackn(0);
        scene->setbackground();
        scene->receivebackn(index);
        QVERIFY2(shows(scene, "2.jpg"), "the picture changes only when it is applied");
        scene->setbackground();
        QVERIFY(shownpicture(scene).isNull());
        QCOMPARE(scene->palette(), QPalette());
        tutorial->receivebackn(index);
        tutorial->setbackground();
        QVERIFY(shownpicture(tutorial).isNull());
    }
    QVERIFY(Background::picture(7).isEmpty());
}

void TestBackground::paletteIsRebuiltFromTheDefault()
{
    // Two colours that have nothing to do with the picture are changed; if the next picture were
    // laid over the current palette, they would survive the click.
    QPalette tinted = window->palette();
    tinted.setColor(QPalette::WindowText, Qt::red);
    tinted.setColor(QPalette::Button, Qt::green);
    window->setPalette(tinted);
    QTest::mouseClick(findbutton(window, "切换背景"), Qt::LeftButton);
    QVERIFY(shows(window, "4.JPG"));
    QCOMPARE(window->palette().color(QPalette::WindowText), QPalette().color(QPalette::WindowText));
    QCOMPARE(window->palette().color(QPalette::Button), QPalette().color(QPalette::Button));
    QCOMPARE(window->palette().color(QPalette::Window), QPalette().color(QPalette::Window));
}

// Each copy of a picture would take as much memory as a window's backing store.
void TestBackground::windowsShowingOnePictureShareIt()
{
    auto *scene = window->findChild<PlayScene *>();
    auto *tutorial = window->findChild<JiaoCheng *>();
    const auto texture = [](const QWidget *shown) {
        // Pixmaps have equal cache keys when they share their data, whereas a second load of the
        // same file gets a new key, so this tells sharing from mere likeness.
        return shown->palette().brush(QPalette::Window).texture().cacheKey();
    };
    QTest::mouseClick(findbutton(window, "开始游戏"), Qt::LeftButton);
    QVERIFY(shows(scene, "2.jpg"));
    QCOMPARE(texture(scene), texture(window));
    QTest::mouseClick(findbutton(scene, "返回"), Qt::LeftButton);
    // Another picture is chosen before the tutorial opens, so sharing is checked for 4.JPG as well
    // as for the default.
    QTest::mouseClick(findbutton(window, "切换背景"), Qt::LeftButton);
    QTest::mouseClick(findbutton(window, "游戏说明"), Qt::LeftButton);
    QVERIFY(shows(tutorial, "4.JPG"));
    QCOMPARE(texture(tutorial), texture(window));
}

QTEST_MAIN(TestBackground)
#include "tst_background.moc"
