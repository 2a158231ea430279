// SPDX-License-Identifier: MIT
#include "fontfallback.h"

#include "gamelook.h"

#include <QFont>
#include <QStringList>

void installfontfallback()
{
    QFont::insertSubstitutions(GameLook::fontfamily(), {
        QStringLiteral("YouYuan"),
        QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("WenQuanYi Zen Hei"),
        QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Source Han Sans SC"),
        QStringLiteral("Microsoft YaHei"),
        QStringLiteral("SimHei"),
    });
}
