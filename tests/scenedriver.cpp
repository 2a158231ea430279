// SPDX-License-Identifier: MIT
#include "scenedriver.h"

#include "mypushbutton.h"

#include <QLCDNumber>
#include <QtTest>

// Wraps a PlayScene held by reference, so the scene must outlive the driver. A game begins with
// start; after it, the readers hand out the scene's own board, cells, timer and labels, which go
// on changing as the game does. On top of these, gridmismatch checks the drawn cells against the
// model, clicksolution plays the game out with the mouse, and lcdshows compares the clock pixel by
// pixel.
SceneDriver::SceneDriver(PlayScene &scene)
    : scene(scene)
{
}

void SceneDriver::start(int n, int k)
{
    scene.receivepara(n, k);
    // The scene is reused from game to game, so a hint taken in an earlier one must not mark this
    // one.
    scene.hintused = false;
    scene.timeinitial();
    scene.btnsetting_();
    scene.show();
}

void SceneDriver::setsecondsource(PlayScene::SecondsSource source)
{
    scene.secondsofday = std::move(source);
}

void SceneDriver::setgameclock(GameClock clock)
{
    scene.starttime = std::move(clock);
}

const Board &SceneDriver::board() const
{
    return scene.model;
}

MyPushButton *SceneDriver::cell(int i, int j) const
{
    return scene.btns[i][j];
}

QMessageBox *SceneDriver::winbox() const
{
    return scene.winbox;
}

QTimer *SceneDriver::timer() const
{
    return scene.timer;
}

ClockDisplay *SceneDriver::clock() const
{
    return scene.lcd;
}

QString SceneDriver::timetext() const
{
    return scene.timetext;
}

QString SceneDriver::recordtext() const
{
    return scene.recordtext;
}

QLabel *SceneDriver::bestlabel() const
{
    return scene.bestlabel;
}

QLabel *SceneDriver::besttitle() const
{
    return scene.besttitle;
}

int SceneDriver::backgroundindex() const
{
    return scene.backn;
}

QString SceneDriver::gridmismatch() const
{
    const Board &model = scene.model;
    for (int i = 0; i < model.n; ++i)
        for (int j = 0; j < model.n; ++j) {
            const MyPushButton *cell = scene.btns[i][j];
            const int colour = model.board[i][j];
            // Colour 1 is white and any other value counts as black.
            const QString style = colour == 1 ? QStringLiteral("background:white") : QStringLiteral("background:black");
            if (!cell)
                return QStringLiteral("no cell at %1,%2").arg(i).arg(j);
            if (cell->state != colour || cell->styleSheet() != style)
                return QStringLiteral("cell %1,%2 shows %3 '%4', board holds %5")
                    .arg(i).arg(j).arg(cell->state).arg(cell->styleSheet()).arg(colour);
            // The first index is the column and sets x, the second is the row and sets y: cell 2,1
            // belongs at 276,188.
            if (cell->col != i || cell->row != j || cell->pos() != QPoint(100 + 88 * i, 100 + 88 * j))
                return QStringLiteral("cell %1,%2 misplaced").arg(i).arg(j);
        }
    return QString();
}

void SceneDriver::clicksolution()
{
    const Board &model = scene.model;
    bool pending[Board::capacity][Board::capacity];
    // Copied before the first click, since clicks change the model's solution; entries beyond n
    // become false without reading the model.
    for (int i = 0; i < Board::capacity; ++i)
        for (int j = 0; j < Board::capacity; ++j)
            pending[i][j] = i < model.n && j < model.n && model.solution[i][j];
    for (int i = 0; i < model.n; ++i)
        for (int j = 0; j < model.n; ++j)
            if (pending[i][j])
                QTest::mouseClick(scene.btns[i][j], Qt::LeftButton);
}

bool SceneDriver::lcdshows(const QString &text) const
{
    // A child display like the scene's, so that both are drawn the same way.
    QWidget parent;
    auto *reference = new QLCDNumber(&parent);
    // Size, palette and digit count all affect the pixels, so they must match before the images
    // can be compared.
    reference->resize(scene.lcd->size());
    reference->setPalette(scene.lcd->palette());
    reference->setDigitCount(scene.lcd->digitCount());
    reference->display(text);
    return scene.lcd->grab().toImage() == reference->grab().toImage();
}
