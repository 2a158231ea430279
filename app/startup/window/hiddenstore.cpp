// SPDX-License-Identifier: MIT
#include "hiddenstore.h"

#include <QBackingStore>
#include <QEvent>
#include <QWidget>

HiddenStore::HiddenStore(QWidget *window)
    : QObject(window)
{
    window->installEventFilter(this);
}

bool HiddenStore::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide) {
        // The cast holds because the constructor installs this filter on a QWidget; without a
        // backing store there is nothing to shrink.
        if (QBackingStore *store = static_cast<QWidget *>(watched)->backingStore())
            store->resize(QSize(1, 1));
    }
    // False lets the window still handle its own hide event.
    return false;
}
