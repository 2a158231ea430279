// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "jiaocheng.h"
#include "mode.h"
#include "mypushbutton.h"
#include "playscene.h"
#include "scenedriver.h"
#include "startscreen.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

namespace {

// Where the keyboard is: the open menu first, as Qt hands it the keys.
QWidget *keyboardtarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::focusWidget();
}

// Looks the target up anew for each press, so a run of calls follows the focus from widget to
// widget and into a menu that has just opened.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = keyboardtarget();
    // A failed check returns from key() only. The calling test is marked as failed but goes on
    // with its next line.
    QVERIFY2(target, "no widget has the keyboard");
    QTest::keyClick(target, k, modifiers);
}

// What has the focus, as a player would name it: a button's text, the
// loudspeaker, or a square as "i,j".
QString focusname()
{
    QWidget *widget = QApplication::focusWidget();
    if (!widget)
        return QStringLiteral("nothing");
    // The column comes first: one Right from "0,0" gives "1,0", and "3,2" is the fourth square of
    // the third row. These are the same coordinates that game.cell(3, 2) takes.
    if (auto *cell = qobject_cast<MyPushButton *>(widget))
        return QStringLiteral("%1,%2").arg(cell->col).arg(cell->row);
    // The loudspeaker is a picture without text, so it is told by its object name before the text
    // branch, which would give an empty name for it.
    if (widget->objectName() == QLatin1String("pushButton"))
        return QStringLiteral("loudspeaker");
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    // A widget that is no button goes by its class name. The rules' pictures come out as "QLabel",
    // which rulesWindowTabsToItsBack() counts.
    return QString::fromLatin1(widget->metaObject()->className());
}

// Down until the menu's highlighted entry is `text`; the menu opens with none.
void walkto(QMenu *menu, const char *text)
{
    const QString wanted = QString::fromUtf8(text);
    // Runs once more than there are entries, because each pass looks first and presses afterwards.
    // With three entries the third Down reaches the last one, and the fourth pass finds it. An
    // entry that isn't there raises no failure here, so callers compare the active action
    // afterwards.
    for (int step = 0; step <= menu->actions().size(); ++step) {
        if (menu->activeAction() && menu->activeAction()->text() == wanted)
            return;
        key(Qt::Key_Down);
    }
}

// The application has no focus widget until one of its windows is active, so key() would find no
// target without this wait.
bool waitactive(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

}

// Each test, and each row of its data, runs between its own init() and cleanup(), so focus, mode
// and board never carry over from one to the next. Most tests go through startgame(), then send
// keys with key() and read the result with focusname() or from the game's board.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startScreenTabsInReadingOrder();
    void sceneTabsInReadingOrderWithTheBoardAsOneStop();
    void squareClickedWithTheMouseIsTheBoardsStop();
    void rulesWindowTabsToItsBack();
    void gameStartsWithTheFocusOnTheBoard();
    void arrowsMoveOnTheGridAndStopAtItsEdges_data();
    void arrowsMoveOnTheGridAndStopAtItsEdges();
    void spaceAndEnterPressTheFocusedSquare_data();
    void spaceAndEnterPressTheFocusedSquare();
    void escapeGoesBackAndTheOpenerHasTheFocus_data();
    void escapeGoesBackAndTheOpenerHasTheFocus();
    void closedVictoryBoxGivesTheBoardBackTheFocus();
    void f10OpensTheGameMenuAndKeysChooseEveryMode_data();
    void f10OpensTheGameMenuAndKeysChooseEveryMode();

private:
    void startgame(int n, int k);
    QStringList tabwalk(int presses, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    StartScreen *start = nullptr;
};

void TestKeyboard::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestKeyboard::init()
{
    start = new StartScreen;
    // When this fails, Qt Test skips the test function and doesn't send keys to a window that
    // isn't active.
    QVERIFY(waitactive(&start->window));
}

void TestKeyboard::cleanup()
{
    delete start;
    start = nullptr;
}

// Needs the start window to be active. The mode is handed straight to the scene, without the menu,
// which f10OpensTheGameMenuAndKeysChooseEveryMode() covers. The game itself is then opened by a
// key press, as a player would do it.
void TestKeyboard::startgame(int n, int k)
{
    start->scene->receivepara(n, k);
    QPushButton *startbutton = findbutton(&start->window, QStringLiteral("开始游戏"));
    startbutton->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    QVERIFY(start->scene->isVisible());
    // The scene has to be active before returning, as the caller's next key goes to whatever has
    // the focus at that moment.
    QVERIFY(QTest::qWaitForWindowActive(start->scene));
}

// The focus after each of `presses` Tabs (Shift+Tab with the modifier).
QStringList TestKeyboard::tabwalk(int presses, Qt::KeyboardModifiers modifiers)
{
    // The starting place is not in the list, since a name is added only after a press. A full
    // round therefore ends with the name it started from.
    QStringList names;
    for (int press = 0; press < presses; ++press) {
        key(Qt::Key_Tab, modifiers);
        names << focusname();
    }
    return names;
}

void TestKeyboard::startScreenTabsInReadingOrder()
{
    // Starts on the last stop, so the first Tab must wrap round to the loudspeaker.
    findbutton(&start->window, QStringLiteral("切换音乐"))->setFocus(Qt::TabFocusReason);
    const QStringList order{"loudspeaker", "开始游戏", "游戏说明", "切换背景", "切换音乐"};
    QCOMPARE(tabwalk(5), order);
    // The five Tabs have come full circle to 切换音乐, so the way back starts from there too and must
    // end there.
    QStringList reverse{"切换背景", "游戏说明", "开始游戏", "loudspeaker", "切换音乐"};
    QCOMPARE(tabwalk(5, Qt::ShiftModifier), reverse);
}

void TestKeyboard::sceneTabsInReadingOrderWithTheBoardAsOneStop()
{
    startgame(5, 5);
    QCOMPARE(focusname(), QStringLiteral("0,0"));
    // Four buttons and the board make five stops: the fifth Tab is back on the board, although it
    // has 25 squares.
    QCOMPARE(tabwalk(5), QStringList({"新的挑战", "提示", "恢复", "返回", "0,0"}));
    // The board keeps the square the arrows went to as its stop.
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    QCOMPARE(focusname(), QStringLiteral("1,1"));
    // The round backwards enters the board again at 1,1, where the arrows left it, and not at the
    // corner where the game began.
    QCOMPARE(tabwalk(5, Qt::ShiftModifier), QStringList({"返回", "恢复", "提示", "新的挑战", "1,1"}));
}

// Tab away from a square the mouse clicked, and back: the keys go on from there.
void TestKeyboard::squareClickedWithTheMouseIsTheBoardsStop()
{
    startgame(5, 5);
    // Puts the keyboard's square at 1,0, so that the click on 3,2 has to move it.
    key(Qt::Key_Right);
    QTest::mouseClick(start->game.cell(3, 2), Qt::LeftButton);
    QCOMPARE(focusname(), QStringLiteral("3,2"));
    QCOMPARE(tabwalk(2), QStringList({"新的挑战", "提示"}));
    // Two presses back from 提示: the first reaches 新的挑战, the second enters the board at the clicked
    // square.
    QCOMPARE(tabwalk(2, Qt::ShiftModifier), QStringList({"新的挑战", "3,2"}));
    key(Qt::Key_Left);
    // Left from the clicked 3,2 gives 2,2. Had the arrows still counted from 1,0, the focus would
    // be on 0,0.
    QCOMPARE(focusname(), QStringLiteral("2,2"));
}

void TestKeyboard::rulesWindowTabsToItsBack()
{
    QPushButton *opener = findbutton(&start->window, QStringLiteral("游戏说明"));
    opener->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    QVERIFY(QTest::qWaitForWindowActive(start->tutorial));
    // Where the first Tab lands is left open; it only has to stay inside the rules window.
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->window(), start->tutorial);
    // 返回 and the rules' three pictures, round again.
    const QStringList round = tabwalk(4);
    // Four presses round a ring of four stops meet each of them once, wherever the round began.
    // That is why the names are counted and not compared in order.
    QCOMPARE(round.count(QStringLiteral("返回")), 1);
    QCOMPARE(round.count(QStringLiteral("QLabel")), 3);
}

void TestKeyboard::gameStartsWithTheFocusOnTheBoard()
{
    // All modes are played in one start screen, so each new game must put the focus back on the
    // first square after a board of another mode.
    for (const Mode &mode : Mode::all) {
        startgame(mode.n, mode.k);
        QCOMPARE(focusname(), QStringLiteral("0,0"));
        key(Qt::Key_Escape);
        // The next startgame() presses a button of this window by key, which works only once the
        // window is active again.
        QVERIFY(QTest::qWaitForWindowActive(&start->window));
    }
}

void TestKeyboard::arrowsMoveOnTheGridAndStopAtItsEdges_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("keys");      // L R U D
    QTest::addColumn<QString>("where");     // the square after each key
    // On five columns the fourth Right reaches 4,0, and the fifth leaves the focus there, so the
    // last square appears twice.
    QTest::newRow("right along the top row") << 5 << "RRRRR" << "1,0 2,0 3,0 4,0 4,0";
    QTest::newRow("down the first column") << 6 << "DDDDDDD" << "0,1 0,2 0,3 0,4 0,5 0,5 0,5";
    // The first L and U have nowhere to go from 0,0. R, D, L and U then walk one small circle
    // through 1,0, 1,1 and 0,1 back to 0,0.
    QTest::newRow("left and up stop at once") << 7 << "LURDLU" << "0,0 0,0 1,0 1,1 0,1 0,0";
    QTest::newRow("to the far corner and back") << 7 << "RRRRRRRDDDDDDDLU" << "1,0 2,0 3,0 4,0 5,0 6,0 6,0 6,1 6,2 6,3 6,4 6,5 6,6 6,6 5,6 5,5";
}

void TestKeyboard::arrowsMoveOnTheGridAndStopAtItsEdges()
{
    QFETCH(int, n);
    QFETCH(QString, keys);
    QFETCH(QString, where);
    startgame(n, n);
    // Taken before the first arrow, as the state the board must still have after the last one.
    const Board dealt = start->game.board();
    QStringList visited;
    for (const QChar c : keys) {
        // A letter other than L, R or U counts as Down.
        const Qt::Key k = c == 'L' ? Qt::Key_Left : c == 'R' ? Qt::Key_Right : c == 'U' ? Qt::Key_Up : Qt::Key_Down;
        key(k);
        visited << focusname();
    }
    // Compares the whole path as one string, so a failure shows every square visited and not just
    // the first wrong one.
    QCOMPARE(visited.join(' '), where);
    // Moving presses nothing.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            QCOMPARE(start->game.board().board[i][j], dealt.board[i][j]);
}

void TestKeyboard::spaceAndEnterPressTheFocusedSquare_data()
{
    QTest::addColumn<int>("pressed");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter of the keypad") << int(Qt::Key_Enter);
}

void TestKeyboard::spaceAndEnterPressTheFocusedSquare()
{
    QFETCH(int, pressed);
    startgame(5, 5);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    Board expected = start->game.board();
    // Two Rights and one Down lead to column 2, row 1. The same click is made on a board taken
    // before the key press, so the game's board must end up equal to it, neighbours included.
    expected.click(2, 1);
    key(Qt::Key(pressed));
    QCOMPARE(focusname(), QStringLiteral("2,1"));
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            QCOMPARE(start->game.board().board[i][j], expected.board[i][j]);
    QCOMPARE(start->game.gridmismatch(), QString());
}

void TestKeyboard::escapeGoesBackAndTheOpenerHasTheFocus_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("bykey");    // or pressed as a screen reader presses it, the focus left where it was
    QTest::addColumn<int>("back");
    QTest::newRow("scene, Escape") << "开始游戏" << true << int(Qt::Key_Escape);
    QTest::newRow("scene, 返回 by Space") << "开始游戏" << true << int(Qt::Key_Space);
    QTest::newRow("scene opened by a reader, Escape") << "开始游戏" << false << int(Qt::Key_Escape);
    QTest::newRow("rules, Escape") << "游戏说明" << true << int(Qt::Key_Escape);
    QTest::newRow("rules, 返回 by Space") << "游戏说明" << true << int(Qt::Key_Space);
    QTest::newRow("rules opened by a reader, Escape") << "游戏说明" << false << int(Qt::Key_Escape);
}

void TestKeyboard::escapeGoesBackAndTheOpenerHasTheFocus()
{
    QFETCH(QString, opener);
    QFETCH(bool, bykey);
    QFETCH(int, back);
    start->scene->receivepara(6, 6);
    // The loudspeaker has the focus before; the opener must have it after.
    start->window.findChild<QPushButton *>(QStringLiteral("pushButton"))->setFocus(Qt::TabFocusReason);
    QPushButton *button = findbutton(&start->window, opener);
    if (bykey) {
        button->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
    } else {
        // click() presses the button without giving it the focus, so the loudspeaker still has the
        // focus when the other window opens.
        button->click();
    }
    // The cast gives both branches one common pointer type.
    QWidget *opened = opener == QStringLiteral("开始游戏") ? static_cast<QWidget *>(start->scene) : start->tutorial;
    QVERIFY(QTest::qWaitForWindowActive(opened));
    // Space presses what has the focus, so 返回 must get it first. Escape is sent to whatever the
    // opened window has focused by itself.
    if (back == Qt::Key_Space)
        findbutton(opened, QStringLiteral("返回"))->setFocus(Qt::TabFocusReason);
    key(Qt::Key(back));
    QVERIFY(!opened->isVisible());
    // The focus can be read only once the start window is active again.
    QVERIFY(QTest::qWaitForWindowActive(&start->window));
    QCOMPARE(focusname(), opener);
    // And the start screen takes the keys at once.
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->window(), &start->window);
}

void TestKeyboard::closedVictoryBoxGivesTheBoardBackTheFocus()
{
    startgame(5, 5);
    PlayScene *scene = start->scene;
    // Presses the pending squares from the keyboard, walking to each one.
    int ati = 0;
    // ati and atj follow the focus. Together they name the square the arrows have reached,
    // starting from the corner where each game begins.
    int atj = 0;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            if (!start->game.board().solution[i][j])
                continue;
            // Columns need both directions, as i starts at 0 again on each row, while j only
            // grows. From 3,0 to 1,1 this makes two Lefts and one Down.
            for (; ati < i; ++ati) key(Qt::Key_Right);
            for (; ati > i; --ati) key(Qt::Key_Left);
            for (; atj < j; ++atj) key(Qt::Key_Down);
            // Makes sure the walk has arrived before Space is pressed, since a press on a wrong
            // square would spoil the solution.
            QCOMPARE(focusname(), QStringLiteral("%1,%2").arg(i).arg(j));
            key(Qt::Key_Space);
        }
    QVERIFY(start->game.board().allwhite());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(start->game.winbox()));
    // ati and atj still hold the last square pressed, the one that won the game.
    const QString winner = QStringLiteral("%1,%2").arg(ati).arg(atj);
    // value(0) gives a null pointer for an empty list, where at(0) would stop the program; the
    // comparison below then fails.
    QWidget *ok = start->game.winbox()->buttons().value(0);
    QCOMPARE(QApplication::focusWidget(), ok);
    key(Qt::Key_Tab);
    // With a single button in the box, Tab has nowhere else to go.
    QCOMPARE(QApplication::focusWidget(), ok);
    key(Qt::Key_Space);     // its one button
    QVERIFY(!start->game.winbox()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(scene));
    // The window becomes active and the focus returns through the event loop, so both are polled
    // for.
    QTRY_COMPARE(focusname(), winner);
}

void TestKeyboard::f10OpensTheGameMenuAndKeysChooseEveryMode_data()
{
    QTest::addColumn<int>("index");
    for (int index = 0; index < Mode::count; ++index)
        QTest::newRow(Mode::all[index].action) << index;
}

void TestKeyboard::f10OpensTheGameMenuAndKeysChooseEveryMode()
{
    QFETCH(int, index);
    // The row carries only an index; size, tier and the expected n and k are all read from this
    // one entry.
    const Mode &mode = Mode::all[index];
    QMenu *game = start->window.menuBar()->actions().value(0)->menu();
    QVERIFY(game);
    // Escape closes the menu and chooses nothing.
    key(Qt::Key_F10);
    // The menu must be the active popup before the next key, or Escape would go to the start
    // window.
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(game));
    key(Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());

    // Records the two numbers of each sendpara signal, compared below with the mode's n and k.
    QSignalSpy chosen(&start->window, SIGNAL(sendpara(int,int)));
    key(Qt::Key_F10);
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(game));
    walkto(game, mode.size);
    QCOMPARE(game->activeAction()->text(), QString::fromUtf8(mode.size));
    key(Qt::Key_Right);
    // Right opens the submenu of the highlighted size. Once it is the active popup, key() sends
    // the following keys to it and no longer to the game menu.
    QMenu *tiers = game->activeAction()->menu();
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(tiers));
    walkto(tiers, mode.tier);
    QCOMPARE(tiers->activeAction()->text(), QString::fromUtf8(mode.tier));
    key(Qt::Key_Return);
    // One choice must send exactly one signal; a second connection of the same action would show
    // here.
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), mode.n);
    QCOMPARE(chosen.at(0).at(1).toInt(), mode.k);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
