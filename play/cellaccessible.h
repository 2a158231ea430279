// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class MyPushButton;

// What a screen reader learns of a board square: a button named by its row,
// its column and its colour, "第 2 行 第 3 列 黑", that it can press.
class CellAccessible : public QAccessibleWidget
{
public:
    explicit CellAccessible(MyPushButton *cell);

    // Makes Qt ask this class for every cell; once is enough.
    static void install();

    static QString name(int row, int col, int colour);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    MyPushButton *cell() const;
};
