// SPDX-License-Identifier: MIT
#include "focusframe.h"

#include "gamelook.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

// One for the whole game: a key pressed in one window keeps the focus shown
// in the window it opens.
bool keyboardused = false;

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
    const QRect place(target->mapTo(window, QPoint(0, 0)), target->size());
    if (geometry() != place)
        setGeometry(place);
    else
        update();
    raise();
    show();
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
