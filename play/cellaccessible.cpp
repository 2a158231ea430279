// SPDX-License-Identifier: MIT
#include "cellaccessible.h"

#include "mypushbutton.h"

namespace {

// Chosen by type, so that the reader's view follows the class, whatever its name.
QAccessibleInterface *forcell(const QString &, QObject *object)
{
    if (auto *cell = qobject_cast<MyPushButton *>(object))
        return new CellAccessible(cell);
    return nullptr;
}

}

CellAccessible::CellAccessible(MyPushButton *cell)
    : QAccessibleWidget(cell, QAccessible::CheckBox)
{
}

void CellAccessible::install()
{
    static const bool installed = (QAccessible::installFactory(forcell), true);
    Q_UNUSED(installed);
}

void CellAccessible::tellcolour(MyPushButton *cell)
{
    // The name and the state are worked out when asked. Qt would look up the
    // cell's accessible interface for an event even with no screen reader to
    // hear it, so the events go only when one listens.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent renamed(cell, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent changed(cell, checked);
    QAccessible::updateAccessibility(&changed);
}

QString CellAccessible::name(int row, int col, int colour)
{
    return QStringLiteral("第 %1 行 第 %2 列 %3")
        .arg(row + 1)
        .arg(col + 1)
        .arg(colour == 1 ? QStringLiteral("白") : QStringLiteral("黑"));
}

MyPushButton *CellAccessible::cell() const
{
    return static_cast<MyPushButton *>(widget());
}

QString CellAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return name(cell()->row, cell()->col, cell()->state);
    return QAccessibleWidget::text(t);
}

QAccessible::State CellAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = cell()->isDown();
    state.checkable = true;
    state.checked = cell()->state == 0;
    return state;
}

QStringList CellAccessible::actionNames() const
{
    return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
}

// Press and toggle alike: UI Automation toggles a check box.
void CellAccessible::doAction(const QString &actionName)
{
    if ((actionName == pressAction() || actionName == toggleAction()) && cell()->isEnabled())
        cell()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList CellAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction() || actionName == toggleAction())
        return {QStringLiteral("Space"), QStringLiteral("Return")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
