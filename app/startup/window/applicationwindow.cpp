// SPDX-License-Identifier: MIT
#include "applicationwindow.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Qt links the native window to its transient parent when it makes it, on the
// first show; the show event comes after that and before the window system
// shows the window. (Making the native window early, with winId(), would
// turn every widget beside it into a native window too.)
class NoTransientParent : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (QWindow *handle = static_cast<QWidget *>(object)->windowHandle())
            handle->setTransientParent(nullptr);
        return false;
    }
};

}

void makeapplicationwindow(QWidget *window)
{
    window->installEventFilter(new NoTransientParent(window));
}
