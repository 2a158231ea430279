// SPDX-License-Identifier: MIT
#include "background.h"
#include "expectedmessages.h"
#include "focusframe.h"
#include "gamelook.h"
#include "jiaocheng.h"
#include "mypushbutton.h"
#include "playscene.h"
#include "startscreen.h"
#include "testlayout.h"

#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QtTest>

namespace {

// Drives the start screen, the play scene and the tutorial with key and mouse events and judges
// the focus ring by pictures. The measures render a window with its FocusFrame shown and again
// with it hidden, so that what differs was drawn by the ring: weakestside makes a contrast of it,
// ringpixels a list of points. Keys go to the widget that has the focus, so a window must be
// active before it is sent one. Each test works on a StartScreen of its own, which init creates
// and cleanup deletes.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY2(target, "no widget has the keyboard");
    QTest::keyClick(target, k, modifiers);
}

// Renders the widget itself, so other windows on the screen do not matter. The one fixed format
// without alpha lets pixels and whole pictures be compared directly.
QImage picture(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The largest difference in a single channel, 0 to 255: (10, 20, 30) against (10, 200, 90) gives
// 180, from green.
int channeldifference(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

// How far the ring stands out from what lies beneath it, at its weakest side:
// across the ring at the middle of each side, the largest change of a colour
// channel that the frame makes.
int weakestside(QWidget *window, QWidget *control)
{
    auto *frame = window->findChild<FocusFrame *>();
    const QImage framed = picture(window);
    frame->setVisible(false);
    const QImage plain = picture(window);
    // The frame is left visible whatever it was before, so a caller that needs it hidden has to
    // hide it again.
    frame->setVisible(true);
    const QRect r(control->mapTo(window, QPoint(0, 0)), control->size());
    const qreal dpr = framed.devicePixelRatio();
    auto change = [&](QPoint at) {
        // Widget coordinates become picture pixels: at a ratio of 1.5 the point (10, 20) is read
        // at (15, 30).
        const QPoint p = (QPointF(at) * dpr).toPoint();
        return channeldifference(framed.pixel(p), plain.pixel(p));
    };
    // Starts at the highest possible difference, and each side can only lower it.
    int weakest = 255;
    const QPoint centre = r.center();
    for (int side = 0; side < 4; ++side) {
        int strongest = 0;
        // Goes through the ring's whole width and keeps the strongest change, so a soft edge or a
        // tone close to the background does not count against a side that is visible elsewhere.
        for (int d = GameLook::focusinset; d < GameLook::focusinset + GameLook::focuswidth; ++d) {
            const QPoint at = side == 0 ? QPoint(centre.x(), r.top() + d)
                : side == 1 ? QPoint(centre.x(), r.bottom() - d)
                : side == 2 ? QPoint(r.left() + d, centre.y())
                            : QPoint(r.right() - d, centre.y());
            strongest = qMax(strongest, change(at));
        }
        // One faint side decides the result: sides of 200, 190, 40 and 210 give 40.
        weakest = qMin(weakest, strongest);
    }
    return weakest;
}

// A difference of the pictures lies within the rectangle.
bool changedonlywithin(const QImage &a, const QImage &b, const QRect &within)
{
    // Stays false for equal pictures, so a true result also proves that something was drawn. Both
    // pictures must have the same size, as only the first one's is used for the loops.
    bool changed = false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (!within.contains(QPoint(x, y) / a.devicePixelRatio()))
                    return false;
                changed = true;
            }
    return changed;
}

}

class TestFocusFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void drawnOnlyAfterAKeyAndHiddenByAClick();
    void followsTheFocusIntoTheWindowAKeyOpens();
    void standsOutOnEveryBackground_data();
    void standsOutOnEveryBackground();
    void standsOutOnBlackAndWhiteSquares_data();
    void standsOutOnBlackAndWhiteSquares();
    void onTheMenuBarMarksTheHighlightedTitleAlone_data();
    void onTheMenuBarMarksTheHighlightedTitleAlone();
    void aroundAPictureNeverOverIt();
    void theRingIsTheOneMarkOfTheFocus_data();
    void theRingIsTheOneMarkOfTheFocus();

private:
    void choosebackground(int index);

    StartScreen *start = nullptr;
};

void TestFocusFrame::initTestCase()
{
    ExpectedMessages::failonothers();
}

// Qt Test calls this before each test function and each data row, so no background, game or focus
// is carried over from one to the next. Without an active window there would be no focus widget to
// send keys to.
void TestFocusFrame::init()
{
    start = new StartScreen;
    start->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&start->window));
}

// Runs after a failed test as well, so the windows are gone even when a check returned early.
void TestFocusFrame::cleanup()
{
    delete start;
    start = nullptr;
}

// 切换背景 by the keyboard, as often as it takes.
void TestFocusFrame::choosebackground(int index)
{
    findbutton(&start->window, QStringLiteral("切换背景"))->setFocus(Qt::TabFocusReason);
    // Counts from the background that a new start screen has, so index 0 presses nothing.
    for (int press = 0; press < index; ++press)
        key(Qt::Key_Space);
}

void TestFocusFrame::drawnOnlyAfterAKeyAndHiddenByAClick()
{
    QWidget *window = &start->window;
    QPushButton *control = findbutton(window, QStringLiteral("游戏说明"));
    // A focus that came neither from Tab nor from a shortcut: the ring has to stay hidden although
    // the control has the focus.
    control->setFocus(Qt::OtherFocusReason);
    const QImage untouched = picture(window);
    QVERIFY(!window->findChild<FocusFrame *>()->isVisible());

    // There and back again, so the focus ends on the same control and the ring is the only thing
    // that may differ between the two pictures.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), control);
    const QImage keyed = picture(window);
    QVERIFY(changedonlywithin(untouched, keyed, QRect(control->mapTo(window, QPoint(0, 0)), control->size())));

    // A click where there is only the background hides it, and the window is as it was.
    QTest::mouseClick(window->childAt(TestLayout::plainbackground.center()), Qt::LeftButton, {},
                      window->childAt(TestLayout::plainbackground.center())->mapFrom(window, TestLayout::plainbackground.center()));
    // The click takes away the mark only; the focus itself stays on the control.
    QCOMPARE(QApplication::focusWidget(), control);
    QCOMPARE(picture(window), untouched);
}

void TestFocusFrame::followsTheFocusIntoTheWindowAKeyOpens()
{
    start->scene->receivepara(5, 5);
    findbutton(&start->window, QStringLiteral("开始游戏"))->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    QVERIFY(QTest::qWaitForWindowActive(start->scene));
    // The scene must have given the focus to a square by itself, as no key has been sent to it
    // yet.
    auto *cell = qobject_cast<MyPushButton *>(QApplication::focusWidget());
    QVERIFY(cell);
    // Retried, because the ring may appear only some time after the window has become active. 128
    // is about half of a channel's range.
    QTRY_VERIFY(weakestside(start->scene, cell) >= 128);
    key(Qt::Key_Right);
    // Measured at the square expected, not at the focus widget: had the key gone elsewhere, hardly
    // a pixel would change around this one.
    QVERIFY(weakestside(start->scene, start->game.cell(1, 0)) >= 128);
}

void TestFocusFrame::standsOutOnEveryBackground_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<QString>("control");
    // Each background is paired with each control. The loudspeaker is found by its object name,
    // the other four by their text.
    for (int background = 0; background < Background::count; ++background)
        for (const char *control : {"loudspeaker", "开始游戏", "游戏说明", "切换背景", "切换音乐"})
            QTest::addRow("background %d, %s", background, control) << background << QString::fromUtf8(control);
}

void TestFocusFrame::standsOutOnEveryBackground()
{
    QFETCH(int, background);
    QFETCH(QString, control);
    choosebackground(background);
    QWidget *window = &start->window;
    QWidget *focused = control == QLatin1String("loudspeaker")
        ? window->findChild<QPushButton *>(QStringLiteral("pushButton"))
        : findbutton(window, control);
    focused->setFocus(Qt::TabFocusReason);
    // For background 0 no key has been sent at all, so the Tab focus reason alone must bring up
    // the frame.
    QVERIFY(window->findChild<FocusFrame *>()->isVisible());
    const int contrast = weakestside(window, focused);
    QVERIFY2(contrast >= 128, qPrintable(QStringLiteral("the ring changes a channel by %1 at most").arg(contrast)));
}

void TestFocusFrame::standsOutOnBlackAndWhiteSquares_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("colour");
    for (int background = 0; background < Background::count; ++background) {
        // The number is compared with a square's state: 0 for black, 1 for white.
        QTest::addRow("background %d, black", background) << background << 0;
        QTest::addRow("background %d, white", background) << background << 1;
    }
}

void TestFocusFrame::standsOutOnBlackAndWhiteSquares()
{
    QFETCH(int, background);
    QFETCH(int, colour);
    choosebackground(background);
    start->scene->receivepara(7, 21);
    findbutton(&start->window, QStringLiteral("开始游戏"))->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    QVERIFY(QTest::qWaitForWindowActive(start->scene));
    // Walks the top rows to a square of the colour.
    PlayScene *scene = start->scene;
    MyPushButton *cell = nullptr;
    // The walk goes to and fro: to the right in even rows, to the left in odd ones, with six moves
    // for seven squares. It stops at the first match, so the focus, and with it the ring, stays on
    // the square to be measured.
    for (int j = 0; j < 7 && !cell; ++j) {
        for (int i = 0; i < 7 && !cell; ++i) {
            auto *at = qobject_cast<MyPushButton *>(QApplication::focusWidget());
            if (at->state == colour)
                cell = at;
            else if (i < 6)
                key(j % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
        }
        // Down keeps the column, so the next row is entered at the end where this one was left.
        if (!cell)
            key(Qt::Key_Down);
    }
    QVERIFY2(cell, "no square of the colour");
    QCOMPARE(cell->state, colour);
    const int contrast = weakestside(scene, cell);
    QVERIFY2(contrast >= 128, qPrintable(QStringLiteral("the ring changes a channel by %1 at most").arg(contrast)));
}

// Pixels that the ring changes, where its frame is shown and where it is not.
QVector<QPoint> ringpixels(QWidget *window)
{
    auto *frame = window->findChild<FocusFrame *>();
    const QImage framed = picture(window);
    frame->setVisible(false);
    const QImage plain = picture(window);
    frame->setVisible(true);
    // One point for each changed picture pixel, in window coordinates, so at a ratio of 2 the same
    // point can come up several times.
    QVector<QPoint> changed;
    for (int y = 0; y < framed.height(); ++y)
        for (int x = 0; x < framed.width(); ++x)
            if (framed.pixel(x, y) != plain.pixel(x, y))
                changed << QPoint(x, y) / framed.devicePixelRatio();
    return changed;
}

// Where the menu bar draws a title's text: aligned in `box`, as it lays it out.
QRect textbox(QWidget *widget, const QRect &box, Qt::Alignment alignment, const QString &text)
{
    // With the mnemonic flag, the ampersand that marks a shortcut letter takes no width of its
    // own, as in the drawn title.
    return widget->fontMetrics().boundingRect(box, int(alignment) | Qt::TextShowMnemonic, text);
}

// Text for failure messages: how many points there are and the smallest rectangle around them. An
// empty list gives 0 pixels in a rectangle of size 0.
QString describe(const QVector<QPoint> &points)
{
    QRect bounds;
    for (const QPoint &p : points)
        bounds |= QRect(p, QSize(1, 1));
    return QStringLiteral("%1 pixels within (%2, %3, %4 x %5)")
        .arg(points.size()).arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height());
}

void TestFocusFrame::onTheMenuBarMarksTheHighlightedTitleAlone_data()
{
    QTest::addColumn<bool>("alt");
    QTest::newRow("F10, then Escape") << false;
    QTest::newRow("Alt") << true;
}

// F10 opens the menu, Escape closes it and leaves its title highlighted; in
// a style that goes to the menu bar with Alt (Windows'), Alt highlights it.
void TestFocusFrame::onTheMenuBarMarksTheHighlightedTitleAlone()
{
    QFETCH(bool, alt);
    QMainWindow *window = &start->window;
    QMenuBar *bar = window->menuBar();
    if (alt) {
        if (!bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, bar))
            QSKIP("this style goes to the menu bar with F10 alone");
        findbutton(window, QStringLiteral("开始游戏"))->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Alt, Qt::AltModifier);
    } else {
        key(Qt::Key_F10);
        QTRY_VERIFY(QApplication::activePopupWidget());
        // The open menu is a popup, so its key is sent to it directly and not to the focus widget.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(bar));
    QAction *title = bar->activeAction();
    QVERIFY(title);
    QTRY_VERIFY(window->findChild<FocusFrame *>()->isVisible());

    const QRect item = bar->actionGeometry(title).translated(bar->mapTo(window, QPoint(0, 0)));
    // The title's ink: its characters as drawn on their baseline.
    const QRect line = textbox(bar, item, Qt::AlignCenter, title->text());
    // The tight rectangle is relative to the baseline, with its top usually negative. With a line
    // top of 5 and an ascent of 12 the baseline is at 17, and a glyph top of -9 lands at 8.
    const QRect text = bar->fontMetrics().tightBoundingRect(title->text()).translated(line.left(), line.top() + bar->fontMetrics().ascent());
    const int ring = 2 * GameLook::focusinset + GameLook::focuswidth;
    // Every changed pixel has to lie in here, so a ring around the whole bar or around another
    // title fails.
    const QRect near = item.adjusted(-ring, -ring, ring, ring);
    const QVector<QPoint> changed = ringpixels(window);
    QVERIFY2(!changed.isEmpty(), "no ring");
    int left = 0;
    int right = 0;
    for (const QPoint &p : changed) {
        QVERIFY2(near.contains(p), qPrintable(QStringLiteral("the ring reaches %1,%2, away from the title; ").arg(p.x()).arg(p.y()) + describe(changed)));
        QVERIFY2(!text.contains(p), qPrintable(QStringLiteral("the ring covers the title's text at %1,%2; ").arg(p.x()).arg(p.y()) + describe(changed)));
        // Each comparison adds 0 or 1, which counts the ring's pixels beyond either end of the
        // text.
        left += p.x() < text.left();
        right += p.x() > text.right();
    }
    // It stands on both sides of the title.
    QVERIFY2(left > 0 && right > 0, qPrintable(describe(changed)));
}

void TestFocusFrame::aroundAPictureNeverOverIt()
{
    findbutton(&start->window, QStringLiteral("游戏说明"))->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    QWidget *tutorial = start->tutorial;
    QVERIFY(QTest::qWaitForWindowActive(tutorial));
    key(Qt::Key_Tab);
    auto *label = qobject_cast<QLabel *>(QApplication::focusWidget());
    QVERIFY2(label, "Tab does not reach the first picture");
    const QPixmap shown = label->pixmap(Qt::ReturnByValue);
    QVERIFY(!shown.isNull());
    QTRY_VERIFY(tutorial->findChild<FocusFrame *>()->isVisible());
    const QRect place(label->mapTo(tutorial, QPoint(0, 0)), label->size());
    // The label can be larger than its picture, so the picture's place follows from the alignment
    // and its size in widget units: 200 x 100 pixels at a ratio of 2 take 100 x 50, and centred in
    // a label 140 wide they leave 20 on each side for the ring.
    const QRect picture = QStyle::alignedRect(Qt::LeftToRight, label->alignment(),
                                              (QSizeF(shown.size()) / shown.devicePixelRatio()).toSize(), place);
    const QVector<QPoint> changed = ringpixels(tutorial);
    QVERIFY2(!changed.isEmpty(), "no ring");
    for (const QPoint &p : changed)
        QVERIFY2(!picture.contains(p), qPrintable(QStringLiteral("the ring covers the picture at %1,%2; ").arg(p.x()).arg(p.y()) + describe(changed)));
}

void TestFocusFrame::theRingIsTheOneMarkOfTheFocus_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("a text button") << QStringLiteral("游戏说明");
    QTest::newRow("the loudspeaker, of a style sheet") << QStringLiteral("loudspeaker");
    QTest::newRow("a square, of a style sheet") << QStringLiteral("square");
}

// With the ring hidden, a control that the keyboard gave the focus looks as
// it does without it: the style draws no focus mark of its own (Windows'
// style a dotted rectangle).
void TestFocusFrame::theRingIsTheOneMarkOfTheFocus()
{
    QFETCH(QString, control);
    QWidget *window = &start->window;
    QWidget *focused = nullptr;
    if (control == QLatin1String("square")) {
        start->scene->receivepara(5, 5);
        findbutton(window, QStringLiteral("开始游戏"))->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        // From here on the scene is the window measured, since the square and the frame around it
        // belong to it.
        window = start->scene;
        QVERIFY(QTest::qWaitForWindowActive(window));
        focused = start->game.cell(0, 0);
    } else {
        focused = control == QLatin1String("loudspeaker") ? window->findChild<QPushButton *>(QStringLiteral("pushButton"))
                                                          : findbutton(window, control);
    }
    auto *frame = window->findChild<FocusFrame *>();
    const QRect place(focused->mapTo(window, QPoint(0, 0)), focused->size());
    // Hides the frame anew for each picture, as a key in between can show it again, and cuts out
    // the control's own area, so that a change at the neighbour that got the focus does not count.
    auto lookwithoutring = [&] {
        frame->setVisible(false);
        const QImage whole = picture(window);
        return whole.copy(QRect(place.topLeft() * whole.devicePixelRatio(), place.size() * whole.devicePixelRatio()));
    };
    focused->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != focused);
    const QImage unfocused = lookwithoutring();
    key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), focused);
    // Styles commonly draw their focus mark only while this attribute is set. Without it the
    // pictures could be equal just because no mark was due.
    QVERIFY(window->testAttribute(Qt::WA_KeyboardFocusChange));
    QCOMPARE(lookwithoutring(), unfocused);
}

QTEST_MAIN(TestFocusFrame)
#include "tst_focusframe.moc"
