// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "gamefolder.h"
#include "jiaocheng.h"
#include "logcapture.h"
#include "mainwindow.h"
#include "musicdriver.h"
#include "startscreen.h"

#include <QBackingStore>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace {

// What the window has on the screen.
QImage onscreen(QWidget *window)
{
    return window->windowHandle()->screen()->grabWindow(window->winId()).toImage();
}

int tutorialpictures(QWidget *tutorial)
{
    const QList<QLabel *> labels = tutorial->findChildren<QLabel *>();
    return static_cast<int>(std::count_if(labels.begin(), labels.end(), [](const QLabel *label) {
        return !label->property("pixmap").value<QPixmap>().isNull();
    }));
}

}

// Work the start screen's first frame does not need is done after it: the
// frame must look the same as once all of it is done.
class TestFirstFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstFrameIsTheFinishedStartScreen();
    void hiddenStartScreenGivesBackItsPicture();
    void rulesPicturesReadWhenTheRulesOpen();
};

void TestFirstFrame::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestFirstFrame::firstFrameIsTheFinishedStartScreen()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    LogCapture log;
    MainWindow window;
    const MusicThreadSettles settles(window);

    // Installed last, this filter sees the first paint before the window's
    // own deferred work is queued, so the grab comes before that work.
    QImage first;
    class FirstPaintGrab : public QObject
    {
    public:
        FirstPaintGrab(QWidget *window, QImage *image) : window(window), image(image) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && !queued) {
                queued = true;
                QTimer::singleShot(0, [this] { *image = onscreen(window); });
            }
            return false;
        }
        QWidget *window;
        QImage *image;
        bool queued = false;
    } grab(&window, &first);
    window.installEventFilter(&grab);

    window.show();
    QVERIFY(QTest::qWaitFor([&] { return !first.isNull(); }));
    QVERIFY(QTest::qWaitFor([&] { return !window.windowIcon().isNull(); }));
    window.repaint();
    const QImage finished = onscreen(&window);
    QCOMPARE(first.size(), QSize(1100, 900));
    QVERIFY(first == finished);
    QVERIFY(first == window.grab().toImage().convertToFormat(first.format()));
}

// Hidden while a game or the rules are shown, the start screen keeps no
// window-sized picture of itself, and looks the same when it comes back.
void TestFirstFrame::hiddenStartScreenGivesBackItsPicture()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    LogCapture log;
    MainWindow window;
    const MusicThreadSettles settles(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitFor([&] { return !window.windowIcon().isNull(); }));
    window.repaint();
    const QImage before = onscreen(&window);

    window.hide();
    const QSize kept = window.backingStore()->size();
    QVERIFY2(kept.width() * kept.height() <= 1, qPrintable(QStringLiteral("%1 x %2").arg(kept.width()).arg(kept.height())));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitFor([&] { return window.backingStore()->size() == window.size(); }));
    QVERIFY(onscreen(&window) == before);
}

// A player who never opens the rules never has their three pictures in memory.
void TestFirstFrame::rulesPicturesReadWhenTheRulesOpen()
{
    StartScreen start;
    QVERIFY(start.folder.isValid());
    QVERIFY(QTest::qWaitFor([&] { return !start.window.windowIcon().isNull(); }));
    QCOMPARE(tutorialpictures(start.tutorial), 0);

    QPushButton *opener = findbutton(&start.window, QStringLiteral("游戏说明"));
    QVERIFY(opener);
    QTest::mouseClick(opener, Qt::LeftButton);
    QVERIFY(start.tutorial->isVisible());
    QCOMPARE(tutorialpictures(start.tutorial), 3);
}

QTEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
