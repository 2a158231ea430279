// SPDX-License-Identifier: MIT
#include "scenedriver.h"

#include "mypushbutton.h"
#include "playscene.h"

#include <QLCDNumber>
#include <QtTest>

namespace SceneDriver {

// Puts a scene into play through its own setup methods, then plays it with mouse clicks and checks
// what it displays. The checks set each cell against the model and an LCD against a newly made
// twin, so they notice a display that has drifted from its data.
void start(PlayScene &scene, int n, int k)
{
    scene.receivepara(n, k);
    scene.hintused = false;
    scene.timeinitial();
    scene.btnsetting_();
    scene.show();
}

QString gridmismatch(const PlayScene &scene)
{
    for (int i = 0; i < scene.model.n; ++i)
        for (int j = 0; j < scene.model.n; ++j) {
            const MyPushButton *cell = scene.btns[i][j];
            const int colour = scene.model.board[i][j];
            const QString style = colour == 1 ? QStringLiteral("background:white") : QStringLiteral("background:black");
            if (!cell)
                return QStringLiteral("no cell at %1,%2").arg(i).arg(j);
            if (cell->state != colour || cell->styleSheet() != style)
                return QStringLiteral("cell %1,%2 shows %3 '%4', board holds %5")
                    .arg(i).arg(j).arg(cell->state).arg(cell->styleSheet()).arg(colour);
            // The first index runs to the right: cell 2,1 belongs at x 276, y 188.
            if (cell->col != i || cell->row != j || cell->pos() != QPoint(100 + 88 * i, 100 + 88 * j))
                return QStringLiteral("cell %1,%2 misplaced").arg(i).arg(j);
        }
    return QString();
}

void clicksolution(PlayScene &scene)
{
    // Copied before the first click, because clicks change the model's solution while the loop
    // runs. The array takes boards up to 8 by 8.
    bool pending[8][8];
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            pending[i][j] = i < scene.model.n && j < scene.model.n && scene.model.solution[i][j];
    for (int i = 0; i < scene.model.n; ++i)
        for (int j = 0; j < scene.model.n; ++j)
            if (pending[i][j])
                QTest::mouseClick(scene.btns[i][j], Qt::LeftButton);
}

bool lcdshows(const QLCDNumber *lcd, const QString &text)
{
    // A child display like the scene's, so that both are drawn the same way.
    QWidget parent;
    auto *reference = new QLCDNumber(&parent);
    reference->resize(lcd->size());
    reference->setPalette(lcd->palette());
    reference->setDigitCount(lcd->digitCount());
    reference->display(text);
    // Compares the drawn pixels, as the twin has the same size, palette and digit count. grab() is
    // not const, hence the cast.
    return const_cast<QLCDNumber *>(lcd)->grab().toImage() == reference->grab().toImage();
}

}
