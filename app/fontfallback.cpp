// SPDX-License-Identifier: MIT
#include "fontfallback.h"

#include <QFont>
#include <QStringList>

void installfontfallback()
{
    QFont::insertSubstitutions(QStringLiteral("幼圆"), {
        QStringLiteral("YouYuan"),
        QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("WenQuanYi Zen Hei"),
        QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Source Han Sans SC"),
        QStringLiteral("Microsoft YaHei"),
        QStringLiteral("SimHei"),
    });
}
