// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class MyPushButton;

// What a screen reader learns of a board square: a check box named by its
// row, its column and its colour, "第 2 行 第 3 列 黑", checked when black,
// that it can press. A reader speaks a change of state of the focused
// control, so a press is heard as "checked" or "not checked"; Qt's AT-SPI
// bridge sends no new name with a change of name, so a reader that speaks
// the name it is sent, as Orca does, hears nothing of a name change alone.
class CellAccessible : public QAccessibleWidget
{
public:
    explicit CellAccessible(MyPushButton *cell);

    // Makes Qt ask this class for every cell; once is enough.
    static void install();
    // Tells a listening screen reader that the cell shows a new colour.
    static void tellcolour(MyPushButton *cell);

    static QString name(int row, int col, int colour);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    MyPushButton *cell() const;
};
