// SPDX-License-Identifier: MIT
#include "screenfit.h"

#include "gamelook.h"
#include "workarea.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QGraphicsEffect>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Qt's own ways of scaling; where the user set any of them, that choice stands.
const char *const userscaling[] = {
    "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_ENABLE_HIGHDPI_SCALING", "QT_DEVICE_PIXEL_RATIO",
};

// The largest scale, in hundredths, at which a window and its frame fit the area; 1 when it fits as it is.
qreal fittingscale(const QRect &area, const QMargins &frame)
{
    const qreal across = qreal(area.width() - frame.left() - frame.right()) / GameLook::windowsize.width();
    const qreal down = qreal(area.height() - frame.top() - frame.bottom()) / GameLook::windowsize.height();
    return std::min(1.0, std::floor(std::min(across, down) * 100) / 100);
}

// Paints a window and all in it through one painter scaled as Qt scales the
// window: QWidget::render() with a painter draws the widgets with that
// painter's transformation, texts, pictures and style alike.
class ScaledPainting : public QGraphicsEffect
{
public:
    explicit ScaledPainting(QWidget *window)
        : window(window)
    {
    }

protected:
    void draw(QPainter *painter) override
    {
        const qreal scale = painter->device()->devicePixelRatioF();
        if (scale >= 1) {
            drawSource(painter);
            return;
        }
        // What Qt asks to be painted, in the window's own pixels, with a
        // pixel more all round for the rounding of the scaled edges.
        const QRect dirty = painter->paintEngine()->systemClip().boundingRect();
        const QRect area = QRectF(QPointF(dirty.topLeft()) / scale, QSizeF(dirty.size()) / scale)
                               .toAlignedRect().adjusted(-1, -1, 1, 1) & window->rect();
        painter->save();
        painter->scale(scale, scale);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        window->render(painter, area.topLeft(), area, QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter->restore();
    }

private:
    QWidget *window;
};

// Gives every window that is shown, menus and message boxes too, its scaled painting.
class WindowScaler : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(object);
            if (widget->isWindow() && !widget->graphicsEffect())
                widget->setGraphicsEffect(new ScaledPainting(widget));
        }
        return false;
    }
};

}

void fitscreen()
{
    for (const char *variable : userscaling)
        if (qEnvironmentVariableIsSet(variable))
            return;
    const QRect area = workarea();
    if (area.isEmpty())
        return;
    const qreal scale = fittingscale(area, windowframe());
    if (scale < 1 && scale > 0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale, 'f', 2));
}

void paintscaled()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const bool below = std::any_of(screens.begin(), screens.end(), [](const QScreen *screen) {
        return screen->devicePixelRatio() < 1;
    });
    if (below)
        qApp->installEventFilter(new WindowScaler(qApp));
}
