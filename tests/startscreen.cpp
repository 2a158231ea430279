// SPDX-License-Identifier: MIT
#include "startscreen.h"

#include "jiaocheng.h"
#include "playscene.h"

#include <QPushButton>

// Shows the main window once its two child windows are found, which needs `window` declared before
// both pointers, and looks up buttons by text.
StartScreen::StartScreen()
    : scene(window.findChild<PlayScene *>())
    , tutorial(window.findChild<JiaoCheng *>())
{
    window.show();
}

QPushButton *findbutton(QWidget *window, const QString &text)
{
    for (QPushButton *candidate : window->findChildren<QPushButton *>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}
