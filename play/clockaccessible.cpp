// SPDX-License-Identifier: MIT
#include "clockaccessible.h"

#include "clockdisplay.h"

namespace {

// Chosen by type, so that the reader's view follows the class, whatever its name.
QAccessibleInterface *forclock(const QString &, QObject *object)
{
    if (auto *display = qobject_cast<ClockDisplay *>(object))
        return new ClockAccessible(display);
    // Null tells Qt that this factory does not know the object, so it goes on to the other
    // factories.
    return nullptr;
}

}

ClockAccessible::ClockAccessible(ClockDisplay *display)
    : QAccessibleWidget(display, QAccessible::Clock)
{
}

void ClockAccessible::install()
{
    // The comma gives the void call a value, so the static's one-time initialisation registers the
    // factory once, however many displays are constructed.
    static const bool installed = (QAccessible::installFactory(forclock), true);
    Q_UNUSED(installed);
}

QString ClockAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return static_cast<ClockDisplay *>(widget())->time();
    if (t == QAccessible::Description)
        return QStringLiteral("用时");
    return QAccessibleWidget::text(t);
}
