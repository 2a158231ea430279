// SPDX-License-Identifier: MIT
#pragma once

#include "desktop.h"
#include "game.h"
#include "grid.h"

#include <QImage>
#include <QRect>
#include <QString>

// One test's desktop and game, and the moves of a player on them. Every move
// goes through the X server; every answer comes from its screen, the game
// folder, /proc or the game's standard error. When the test failed, finish()
// leaves the latest screenshots and the game's trace in a folder named after it.
class Session
{
public:
    enum class Window { main, scene, tutorial };
    enum class Input { mouse, alt, menuclick };   // alt: Alt, then arrows; menuclick: the menu clicked, then arrows

    explicit Session(QSize screensize = Desktop::defaultsize, int dpi = 0);

    bool start(const QString &program = QStringLiteral(E2E_GAME));
    void finish();

    Desktop desktop;
    Game game;

    // The one visible window of the game, once it is the one asked for; an
    // invalid window when it does not come, or others are visible beside it.
    XWindow waitforwindow(Window which);
    QVector<XWindow> gamewindows();     // the visible windows of the game but menus and message boxes

    QImage look(const XWindow &window, const QString &label);
    void pressbutton(const XWindow &window, const QRect &button);

    // Each move returns the window it leads to, invalid when that does not come.
    XWindow startgame();
    XWindow opentutorial();
    XWindow back(const XWindow &from);
    bool choosemode(int sizeindex, int tierindex, Input input);

    // The board once two screenshots in a row show the same whole board.
    Grid board(const XWindow &scene);
    bool waitforboard(const XWindow &scene, const Grid &expected);
    void clickcells(const XWindow &scene, const Grid &clicks);
    bool waitforvictory();
    bool victoryshown();
    bool closevictory();

    // Sends the window the close message a window manager sends.
    bool close(const XWindow &window);

    QString clock(const XWindow &scene);    // read off a fresh screenshot
    bool waitforclockpast(const XWindow &scene, qint64 msecs);

private:
    QVector<XWindow> popups();
    bool waitforpopups(int count);
    void clickmenuitem(const XWindow &menu, int index);
    QString failurefolder() const;

    QString mainid;
};
