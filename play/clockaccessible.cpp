// SPDX-License-Identifier: MIT
#include "clockaccessible.h"

#include "clockdisplay.h"

namespace {

QAccessibleInterface *forclock(const QString &classname, QObject *object)
{
    if (classname == QLatin1String("ClockDisplay"))
        return new ClockAccessible(static_cast<ClockDisplay *>(object));
    return nullptr;
}

}

ClockAccessible::ClockAccessible(ClockDisplay *display)
    : QAccessibleWidget(display, QAccessible::Clock)
{
}

void ClockAccessible::install()
{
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
