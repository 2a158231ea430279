// SPDX-License-Identifier: MIT
#include "session.h"

#include "gamewindows.h"
#include "screen.h"
#include "testfiles.h"
#include "testlayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace {

// Plays the game as a player would: a move sends clicks or keys through the desktop, then polls
// windows, screenshots or the game's trace until the effect shows or the wait runs out. start()
// comes before the moves, because it records the id that tells the main window from a scene of the
// same title. A failed move gives an invalid window or false, so callers check each one before
// going on. finish() asks for the current test's result and so belongs in the test or its cleanup.
constexpr int menuitems = 3;

QStringList downs(int count)
{
    QStringList keys;
    for (int step = 0; step < count; ++step)
        keys << QStringLiteral("Down");
    return keys;
}

}

Session::Session(QSize screensize, int dpi)
    : desktop(screensize, dpi)
    , game(desktop)
{
    // Clears what an earlier run of the same test left. The folder is named after the running
    // test, so a Session is made inside one.
    QDir(failurefolder()).removeRecursively();
}

bool Session::start(const QString &program)
{
    if (!desktop.isRunning() || !game.start(program))
        return false;
    XWindow main;
    // The result is not checked here: if one lone window never shows, main stays as constructed
    // and the title below decides.
    waitfor([&] {
        const QVector<XWindow> windows = gamewindows();
        if (windows.size() == 1)
            main = windows.first();
        return main.isValid();
    });
    mainid = main.id;
    return main.title == Layout::gametitle;
}

QString Session::failurefolder() const
{
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        name += QLatin1Char('-') + QString::fromUtf8(QTest::currentDataTag());
    // Each run of other characters becomes one underscore: the data row "right click" ends the
    // name in "-right_click". The Unicode option keeps letters such as 中, which \w would otherwise
    // replace.
    name.replace(QRegularExpression(QStringLiteral("[^\\w-]+"), QRegularExpression::UseUnicodePropertiesOption), QStringLiteral("_"));
    return QStringLiteral(E2E_FAILURE_DIR "/%1/%2").arg(QCoreApplication::applicationName(), name);
}

void Session::finish()
{
    if (!QTest::currentTestFailed())
        return;
    const QString folder = failurefolder();
    // Taken before the screenshots are saved, so that the final state is among them.
    desktop.screenshot(QStringLiteral("at-the-end"));
    desktop.savescreenshots(folder);
    putfile(QDir(folder).filePath(QStringLiteral("trace.log")), game.tracelines().join(QLatin1Char('\n')).toUtf8());
    putfile(QDir(folder).filePath(QStringLiteral("xvfb.log")), desktop.serverlog());
    qInfo().noquote() << "The last screenshots, the game's trace and the X server's log are in" << folder;
}

QVector<XWindow> Session::gamewindows()
{
    // The :: picks the free function; without it this method would call itself.
    return ::gamewindows(desktop);
}

XWindow Session::waitforwindow(Window which)
{
    XWindow found;
    const auto arrived = [&] {
        const QVector<XWindow> windows = gamewindows();
        // While one window gives way to another there may be none or two, so this keeps polling.
        if (windows.size() != 1)
            return false;
        found = windows.first();
        switch (which) {
        case Window::main:
            return found.id == mainid;
        case Window::scene:
            // The scene bears the main window's title, so only the id tells them apart.
            return found.title == Layout::gametitle && found.id != mainid;
        case Window::tutorial:
            return found.title == Layout::tutorialtitle;
        }
        return false;
    };
    // After a timeout found may still hold the wrong window, hence the fresh invalid one.
    return waitfor(arrived) ? found : XWindow();
}

QImage Session::look(const XWindow &window, const QString &label)
{
    return Screen::clientarea(desktop.screenshot(label), window);
}

void Session::pressbutton(const XWindow &window, const QRect &button)
{
    desktop.click(window.centreof(button));
}

XWindow Session::startgame()
{
    const XWindow main = waitforwindow(Window::main);
    if (!main.isValid())
        return XWindow();
    // Counted before the click, so that lines of earlier games do not satisfy the wait: after two
    // starts it waits for the third.
    const int started = game.tracecount(QStringLiteral("p"));
    pressbutton(main, Layout::startbutton);
    const XWindow scene = waitforwindow(Window::scene);
    if (!scene.isValid() || !game.waitfortrace(QStringLiteral("p"), started + 1))
        return XWindow();
    // board() waits for a settled picture, so a scene returned from here already shows a readable
    // board.
    return board(scene).size() > 0 ? scene : XWindow();
}

XWindow Session::opentutorial()
{
    const XWindow main = waitforwindow(Window::main);
    if (!main.isValid())
        return XWindow();
    pressbutton(main, Layout::tutorialbutton);
    return waitforwindow(Window::tutorial);
}

XWindow Session::back(const XWindow &from)
{
    pressbutton(from, from.title == Layout::tutorialtitle ? Layout::tutorialback : Layout::backbutton);
    return waitforwindow(Window::main);
}

QVector<XWindow> Session::popups()
{
    return ::popups(desktop);
}

bool Session::waitforpopups(int count)
{
    return waitfor([&] { return popups().size() == count; });
}

// The items of a menu share its height evenly.
void Session::clickmenuitem(const XWindow &menu, int index)
{
    const QRect area = menu.geometry;
    // Aims at the middle of the item: in a menu 90 pixels high, items 0, 1 and 2 are clicked 15,
    // 45 and 75 below its top. The multiplication comes first, since the integer fraction alone
    // would be 0.
    desktop.click(QPoint(area.center().x(), area.top() + area.height() * (2 * index + 1) / (2 * menuitems)));
}

bool Session::choosemode(int sizeindex, int tierindex, Input input)
{
    const XWindow main = waitforwindow(Window::main);
    if (!main.isValid())
        return false;
    // Taken before any input, so that only this choice can raise the count awaited at the end.
    const int chosen = game.tracecount(QStringLiteral("k"));
    if (input == Input::mouse) {
        desktop.click(main.at(TestLayout::gamemenu));
        if (!waitforpopups(1))
            return false;
        const XWindow menu = popups().first();
        clickmenuitem(menu, sizeindex);
        if (!waitforpopups(2))
            return false;
        // Both menus are listed now; the one whose id is not the first menu's is the submenu.
        for (const XWindow &submenu : popups())
            if (submenu.id != menu.id)
                clickmenuitem(submenu, tierindex);
    } else {
        // Down opens the menu from the menu bar with its first item current; a
        // menu opened by a click has no current item until the first Down.
        int steps = sizeindex;
        if (input == Input::alt) {
            desktop.focus(main);
            desktop.keys({QStringLiteral("alt"), QStringLiteral("Down")});
        } else {
            desktop.click(main.at(TestLayout::gamemenu));
            // The extra Down makes the first item current: size index 1 takes two Downs here, but
            // one after Alt.
            ++steps;
        }
        if (!waitforpopups(1))
            return false;
        desktop.keys(downs(steps) << QStringLiteral("Right"));
        if (!waitforpopups(2))
            return false;
        // The submenu opened by Right has its first item current, so tier index 0 needs Return
        // alone.
        desktop.keys(downs(tierindex) << QStringLiteral("Return"));
    }
    // Waits for the menus to go as well, so that the next click cannot land on one.
    return game.waitfortrace(QStringLiteral("k"), chosen + 1) && waitforpopups(0);
}

Grid Session::board(const XWindow &scene)
{
    return steadyboard([&] { return look(scene, QStringLiteral("board")); });
}

bool Session::waitforboard(const XWindow &scene, const Grid &expected)
{
    // Every try takes a new screenshot, and a single match is enough, unlike in board().
    return waitfor([&] { return Screen::readboard(look(scene, QStringLiteral("awaited-board"))) == expected; });
}

void Session::clickcells(const XWindow &scene, const Grid &clicks)
{
    QVector<QPoint> points;
    for (const QPoint &square : clicks.squares())
        points.append(scene.centreof(Layout::cell(square.x(), square.y())));
    desktop.clickall(points);
}

bool Session::victoryshown()
{
    return !desktop.visiblewindows(Layout::victorytitle).isEmpty();
}

bool Session::waitforvictory()
{
    return waitfor([this] { return victoryshown(); });
}

bool Session::close(const XWindow &window)
{
    return desktop.run(QStringLiteral(E2E_CLOSEWINDOW), {window.id});
}

bool Session::closevictory()
{
    const QVector<XWindow> boxes = desktop.visiblewindows(Layout::victorytitle);
    // Exactly one box is expected; none or several count as failure. Waiting until it is gone
    // keeps it out of later screenshots.
    return boxes.size() == 1 && close(boxes.first()) && waitfor([this] { return !victoryshown(); });
}

QString Session::clock(const XWindow &scene)
{
    return Screen::readclock(look(scene, QStringLiteral("clock")));
}

bool Session::waitforclockpast(const XWindow &scene, qint64 msecs)
{
    // Strictly later, so passing a time just read from the clock tests that it runs.
    return waitfor([&] { return Screen::clockmsecs(clock(scene)) > msecs; });
}
