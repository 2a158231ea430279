// SPDX-License-Identifier: MIT
#include "screenfit.h"

#include "gamelook.h"
#include "qtscale.h"
#include "workarea.h"

#include <QApplication>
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

// Below this, texts cannot be read and squares not hit; a work area that
// calls for less is not to be believed.
constexpr qreal floorscale = 0.5;

// The screen facts the windows were scaled to fit, once they were.
std::optional<ScreenFacts> fitted;

// The largest scale, in hundredths and rounded down, at which a window and
// its frame fit the area.
qreal fittingscale(const QRect &area, const QMargins &frame)
{
    const qreal across = qreal(area.width() - frame.left() - frame.right()) / GameLook::windowsize.width();
    const qreal down = qreal(area.height() - frame.top() - frame.bottom()) / GameLook::windowsize.height();
    return std::floor(std::min(across, down) * 100 + 1e-9) / 100;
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

QRect usablearea(const QRect &screen, const QRect &reported)
{
    const qint64 size = qint64(reported.width()) * reported.height();
    const qint64 screensize = qint64(screen.width()) * screen.height();
    if (reported.isEmpty() || !screen.contains(reported) || size * 4 < screensize)
        return screen;
    return reported;
}

std::optional<qreal> windowscale(const ScreenFacts &facts, const QProcessEnvironment &environment)
{
    for (const char *variable : userscaling)
        if (environment.contains(QString::fromLatin1(variable)))
            return std::nullopt;
    const qreal fitting = fittingscale(usablearea(facts.screen, facts.workarea), facts.frame);
    return std::max(floorscale, std::min(desktopscale(facts.dpi), fitting));
}

void fitscreen()
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);    // icons from their larger sizes
    const ScreenFacts facts = screenfacts();
    if (facts.screen.isEmpty())
        return;
    if (const std::optional<qreal> scale = windowscale(facts, QProcessEnvironment::systemEnvironment())) {
        usescale(*scale, facts.dpi);
        if (*scale < desktopscale(facts.dpi))
            fitted = facts;
    }
}

void centrefittedwindow(QWidget *window)
{
    if (!fitted)
        return;
    // Worked out in the screen's pixels, as the facts are, and then taken to
    // Qt's scaled pixels, which start at the screen's corner.
    const QRect area = usablearea(fitted->screen, fitted->workarea);
    const QMargins frame = fitted->frame;
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QSize outer = (QSizeF(window->size()) * ratio).toSize() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QPoint client = area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2)
                          + QPoint(frame.left(), frame.top());
    const QPoint corner = fitted->screen.topLeft();
    window->setGeometry(QRect(corner + (QPointF(client - corner) / ratio).toPoint(), window->size()));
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
