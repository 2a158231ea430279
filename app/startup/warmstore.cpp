// SPDX-License-Identifier: MIT
#include "warmstore.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

namespace {

// Writes one byte in each 4096 of a window's image buffer, so that the system maps its memory
// ahead of painting.
constexpr qsizetype pagebytes = 4096;

}

WarmStore::WarmStore(QWidget *window)
{
    // Forces the native window, and its backing store, into being now.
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
    // Holds a bare pointer, so the image's buffer must outlive the writes.
    touching.emplace([bits, bytes] {
        for (qsizetype at = 0; at < bytes; at += pagebytes)
            bits[at] = 0;
    });
}

WarmStore::~WarmStore() = default;
