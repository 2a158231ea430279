// SPDX-License-Identifier: MIT
#include "focusframe.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

// One for the whole game: a key pressed in one window keeps the focus shown
// in the window it opens.
bool keyboardused = false;

const QColor dark(0x20, 0x14, 0x00);
const QColor amber(0xff, 0xb3, 0x00);
const QColor light(0xff, 0xf6, 0xd8);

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
    const int third = width / 3;
    const QColor tones[] = {dark, amber, light};
    for (int ring = 0; ring < 3; ++ring) {
        const qreal edge = inset + third * ring + third / 2.0;
        const QRectF path = QRectF(rect()).adjusted(edge, edge, -edge, -edge);
        painter.setPen(QPen(tones[ring], third));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(path, 8 - ring * third, 8 - ring * third);
    }
}
