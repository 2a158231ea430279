// SPDX-License-Identifier: MIT
#include "focusframe.h"

#include "gamelook.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QStyle>

namespace {

// One for the whole game: a key pressed in one window keeps the focus shown
// in the window it opens.
bool keyboardused = false;

// The ring's frame about a text or a picture: the ring as far outside it as
// it stands inside a button's edge.
// A push button as it paints itself, less the style's focus mark: the style
// would draw it (Windows' a dotted rectangle, Fusion's a frame on a style
// sheet's button) beside the ring. Its option is the button's own.
struct ButtonOption : QPushButton
{
    static void of(const QPushButton *button, QStyleOptionButton *option)
    {
        (button->*(&ButtonOption::initStyleOption))(option);
    }
};

void paintwithoutfocus(QPushButton *button)
{
    QStyleOptionButton option;
    ButtonOption::of(button, &option);
    option.state &= ~QStyle::State_HasFocus;
    QStylePainter painter(button);
    painter.drawControl(QStyle::CE_PushButton, option);
}

QRect around(const QRect &content)
{
    const int ring = 2 * GameLook::focusinset + GameLook::focuswidth;
    return content.adjusted(-ring, -ring, ring, ring);
}

// The highlighted title's text, in the menu bar's coordinates.
QRect titletext(QMenuBar *bar, QAction *title)
{
    const QRect item = bar->actionGeometry(title);
    const QSize text = bar->fontMetrics().size(Qt::TextShowMnemonic, title->text());
    return QStyle::alignedRect(bar->layoutDirection(), Qt::AlignCenter, text.boundedTo(item.size()), item);
}

// What a label shows, text or picture, in its own coordinates.
QRect labelcontent(QLabel *label)
{
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                               label->sizeHint().boundedTo(label->size()), label->rect());
}

}

FocusFrame::FocusFrame(QWidget *window)
    : QFocusFrame(window)
{
    hide();
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { follow(); });
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // Each window's ring hears every event; the first to hear it paints.
        if (auto *button = qobject_cast<QPushButton *>(watched); button && button->hasFocus()) {
            paintwithoutfocus(button);
            return true;
        }
        break;
    case QEvent::KeyPress:
        keyboardused = true;
        follow();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        keyboardused = false;
        follow();
        break;
    default:
        break;
    }
    return QFocusFrame::eventFilter(watched, event);
}

void FocusFrame::follow()
{
    QWidget *window = parentWidget();
    QWidget *focus = QApplication::focusWidget();
    target = focus && focus != window && focus->window() == window ? focus : nullptr;
    if (!keyboardused || !target) {
        hide();
        return;
    }
    if (auto *bar = qobject_cast<QMenuBar *>(target.data()))
        connect(bar, &QMenuBar::hovered, this, &FocusFrame::follow, Qt::UniqueConnection);
    const QRect ring = place(target, window);
    if (ring.isEmpty()) {
        hide();
        return;
    }
    if (geometry() != ring)
        setGeometry(ring);
    else
        update();
    raise();
    show();
}

QRect FocusFrame::place(QWidget *target, QWidget *window)
{
    QRect local = target->rect();
    if (auto *bar = qobject_cast<QMenuBar *>(target))
        local = bar->activeAction() ? around(titletext(bar, bar->activeAction())) : QRect();
    else if (auto *label = qobject_cast<QLabel *>(target))
        local = around(labelcontent(label));
    return local.translated(target->mapTo(window, QPoint(0, 0)));
}

void FocusFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int third = GameLook::focuswidth / 3;
    const QRgb tones[] = {GameLook::focusdark, GameLook::focusamber, GameLook::focuslight};
    for (int ring = 0; ring < 3; ++ring) {
        const qreal edge = GameLook::focusinset + third * ring + third / 2.0;
        const QRectF path = QRectF(rect()).adjusted(edge, edge, -edge, -edge);
        painter.setPen(QPen(QColor(tones[ring]), third));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(path, 8 - ring * third, 8 - ring * third);
    }
}
