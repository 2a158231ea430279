// SPDX-License-Identifier: MIT
#include "jiaocheng.h"

#include "background.h"
#include "focusframe.h"
#include "gamelook.h"
#include "layout.h"
#include "tutorialpictures.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

namespace {

// Held as UTF-8 bytes, which the constructor has to decode with fromUtf8.
const char rules[] =
    "                          游戏规则介绍\n"
    "考验空间想象力！\n"
    "\n"
    "点击操作盘上的任意一个格子，格子本身和上下左右4个格子都将反色\n"
    "（原来是白色变成黑色，原来是黑色变成白色）。\n"
    "\n"
    "采用该基本规则拼凑出全是白色格子才算赢。游戏目前有3个关卡，由易到难，\n"
    "由大到小的模式，进入游戏前可以任意挑选游戏模式。\n"
    "\n"
    "每个格子的解法：";

QLabel *makelabel(QWidget *parent, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setGeometry(geometry);
    return label;
}

// The picture file at `path` wins; where it is missing or unreadable, the
// copy compiled into the game under `builtin` is shown instead.
void showpicture(QLabel *label, const QString &path, const QString &builtin)
{
    QImage image;
    if (!image.load(path))
        image.load(builtin);
    label->setPixmap(QPixmap::fromImage(GameLook::enlarged(image, label->devicePixelRatioF())));
}

}

JiaoCheng::JiaoCheng(QWidget *parent)
    : QMainWindow(parent)
{
    setFixedSize(GameLook::windowsize);
    setWindowTitle(Layout::tutorialtitle);
    const QFont textfont = GameLook::font(10, true);

    backbutton = GameLook::flatbutton(this, QStringLiteral("返回"), 12, true);
    backbutton->setGeometry(Layout::tutorialback);
    connect(backbutton, &QPushButton::clicked, this, [this] { emit back(); });
    // Escape does what 返回 does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, backbutton, &QPushButton::click);

    ruleslabel = makelabel(this, Layout::ruleslabel);
    beforelabel = makelabel(this, Layout::beforelabel);
    captionlabel = makelabel(this, Layout::captionlabel);
    afterlabel = makelabel(this, Layout::afterlabel);
    ruleslabel->setFont(textfont);
    captionlabel->setFont(textfont);
    captionlabel->setText(QStringLiteral("如图，点击蓝色\n圆形所在方块"));
    ruleslabel->setText(QString::fromUtf8(rules));

    afterlabel->show();
    decorationlabel = makelabel(this, Layout::decorationlabel);
    decorationlabel->show();
    makereadable();
    new FocusFrame(this);
}

// A screen reader reads the rules with the window, as its description, and
// Tab goes on from 返回 to the picture before the click, the picture after
// it and the decoration, each read with its description. A click of the
// mouse still leaves the focus where it was.
void JiaoCheng::makereadable()
{
    setAccessibleDescription(ruleslabel->text());
    QWidget *previous = backbutton;
    for (QLabel *label : {beforelabel, afterlabel, decorationlabel}) {
        label->setFocusPolicy(Qt::TabFocus);
        setTabOrder(previous, label);
        previous = label;
    }
}

void JiaoCheng::showpictures()
{
    if (picturesshown)
        return;
    picturesshown = true;
    // Both spellings of the folder are kept: docs/architecture.md#behaviour-kept-on-purpose.
    showpicture(beforelabel, QStringLiteral("C://Users/yxo/Desktop/" TUTORIAL_BEFORE_PICTURE),
                QStringLiteral(":/tutorial/" TUTORIAL_BEFORE_PICTURE));
    showpicture(afterlabel, QStringLiteral("C://Users//yxo//Desktop/" TUTORIAL_AFTER_PICTURE),
                QStringLiteral(":/tutorial/" TUTORIAL_AFTER_PICTURE));
    showpicture(decorationlabel, QStringLiteral("C://Users//yxo//Desktop/" TUTORIAL_DECORATION_PICTURE),
                QStringLiteral(":/tutorial/" TUTORIAL_DECORATION_PICTURE));
    beforelabel->setAccessibleName(QStringLiteral("点击前"));
    beforelabel->setAccessibleDescription(QStringLiteral("5 行 5 列的白色方块，正中的方块上有一个蓝色圆点"));
    afterlabel->setAccessibleName(QStringLiteral("点击后"));
    afterlabel->setAccessibleDescription(QStringLiteral("正中的方块和它上下左右的 4 个方块变成了黑色，其余仍是白色"));
    decorationlabel->setAccessibleName(QStringLiteral("花"));
    decorationlabel->setAccessibleDescription(QStringLiteral("一朵粉色的花，花心是黄色"));
}

// The window is about to be shown. Its pictures are read the first time: a
// player who never opens the rules never holds them (0.6 MiB at 96 dpi).
void JiaoCheng::setbackground()
{
    // Does nothing if the start screen has already had the pictures read; otherwise they are
    // loaded here, before the window appears.
    showpictures();
    Background::apply(this, backn);
}

// Just stores the number. The background changes at the next setbackground(), so this has to be
// called before it; until then 0 is used.
void JiaoCheng::receivebackn(int n)
{
    backn = n;
}
