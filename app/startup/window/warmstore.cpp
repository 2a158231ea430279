// SPDX-License-Identifier: MIT
#include "warmstore.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

namespace {

constexpr qsizetype pagebytes = 4096;

// The window systems whose backing store has its picture as soon as it has
// its size. Wayland's makes its buffers at the first paint, once the window is
// exposed, and has none to hand out before.
bool picturebeforepaint()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows");
}

}

WarmStore::WarmStore(QWidget *window)
{
    if (!picturebeforepaint())
        return;
    window->winId();
    QBackingStore *const store = window->backingStore();
    if (!store)
        return;
    store->resize(window->size());
    QPaintDevice *const device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    QImage *const picture = static_cast<QImage *>(device);
    uchar *const bits = picture->bits();
    const qsizetype bytes = picture->sizeInBytes();
    touching.emplace([bits, bytes] {
        for (qsizetype at = 0; at < bytes; at += pagebytes)
            bits[at] = 0;
    });
}

WarmStore::~WarmStore() = default;
