// SPDX-License-Identifier: MIT
#include "clockdisplay.h"
#include "expectedmessages.h"
#include "jiaocheng.h"
#include "mypushbutton.h"
#include "scenedriver.h"
#include "startscreen.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QtTest>


namespace {

struct Heard
{
    QObject *object;
    QAccessible::Event type;
};

// What the update handler has been told, as a screen reader would be.
QVector<Heard> heard;

void record(QAccessibleEvent *event)
{
    heard.append({event->object(), event->type()});
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString nameof(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

QString expectedname(const SceneDriver &game, int i, int j)
{
    return QStringLiteral("第 %1 行 第 %2 列 %3").arg(j + 1).arg(i + 1)
        .arg(game.board().board[i][j] == 1 ? QStringLiteral("白") : QStringLiteral("黑"));
}

QString namemismatch(const SceneDriver &game)
{
    for (int i = 0; i < game.board().n; ++i)
        for (int j = 0; j < game.board().n; ++j)
            if (nameof(game.cell(i, j)) != expectedname(game, i, j))
                return QStringLiteral("%1,%2 reads '%3'").arg(i).arg(j).arg(nameof(game.cell(i, j)));
    return QString();
}

// The squares that were told of a change of name, as "i,j", sorted.
QStringList renamedsquares()
{
    QStringList squares;
    for (const Heard &h : heard)
        if (auto *cell = qobject_cast<MyPushButton *>(h.object))
            if (h.type == QAccessible::NameChanged)
                squares << QStringLiteral("%1,%2").arg(cell->col).arg(cell->row);
    squares.sort();
    return squares;
}

void press(QObject *object)
{
    QAccessibleActionInterface *actions = accessible(object)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

}

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void squaresSayTheirRowColumnAndColour();
    void flipTellsTheFlippedSquaresAndOnlyThem_data();
    void flipTellsTheFlippedSquaresAndOnlyThem();
    void wholeGameWonThroughPressActionsIsAnAlert();
    void clockReadsItsTimeAndNeverTells();
    void loudspeakerSaysMusicAndWhetherItPlays();
    void everyButtonHasAName();
    void bestTimeAndItsTitleCanBeRead();
    void rulesPicturesAreDescribed();
    void flipTellsEachFlippedSquareItsNewState();
    void everyTabStopOfTheVictoryBoxHasAName();
    void rulesComeWithTheWindowAndTabReadsThePictures();

private:
    StartScreen *start = nullptr;
    QAccessible::UpdateHandler previous = nullptr;
};

void TestAccessibility::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestAccessibility::init()
{
    start = new StartScreen;
    heard.clear();
    // A screen reader has turned accessibility on (withaccessibility); Qt hears
    // of it from the session bus. The events then go to the handler alone.
    QTRY_VERIFY2(QAccessible::isActive(), "Qt's accessibility is off");
    previous = QAccessible::installUpdateHandler(record);
}

void TestAccessibility::cleanup()
{
    QAccessible::installUpdateHandler(previous);
    delete start;
    start = nullptr;
}

void TestAccessibility::squaresSayTheirRowColumnAndColour()
{
    SceneDriver &game = start->game;
    game.start(7, 21);
    // Column 3 from the left, row 2 from the top.
    QVERIFY(nameof(game.cell(2, 1)).startsWith(QStringLiteral("第 2 行 第 3 列 ")));
    QCOMPARE(namemismatch(game), QString());
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            QAccessibleInterface *cell = accessible(game.cell(i, j));
            // A check box, checked when black, as a screen reader speaks a change of it.
            QCOMPARE(cell->role(), QAccessible::CheckBox);
            QCOMPARE(cell->state().checked, game.board().board[i][j] == 0);
            QVERIFY(cell->state().focusable);
            QVERIFY(cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
}

void TestAccessibility::flipTellsTheFlippedSquaresAndOnlyThem_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("middle") << 2 << 2 << QStringList({"1,2", "2,1", "2,2", "2,3", "3,2"});
    QTest::newRow("corner") << 0 << 0 << QStringList({"0,0", "0,1", "1,0"});
    QTest::newRow("right edge") << 4 << 1 << QStringList({"3,1", "4,0", "4,1", "4,2"});
}

void TestAccessibility::flipTellsTheFlippedSquaresAndOnlyThem()
{
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(QStringList, told);
    SceneDriver &game = start->game;
    game.start(5, 5);
    heard.clear();
    press(game.cell(i, j));
    QCOMPARE(renamedsquares(), told);
    QCOMPARE(namemismatch(game), QString());
}

void TestAccessibility::wholeGameWonThroughPressActionsIsAnAlert()
{
    SceneDriver &game = start->game;
    game.start(6, 12);
    bool pending[6][6];
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            pending[i][j] = game.board().solution[i][j];
    // The hint flips a square too, and says so.
    heard.clear();
    press(findbutton(start->scene, QStringLiteral("提示")));
    QTRY_VERIFY(!renamedsquares().isEmpty());
    QCOMPARE(namemismatch(game), QString());
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            if (pending[i][j] && game.board().solution[i][j])
                press(game.cell(i, j));
    QVERIFY(game.board().allwhite());
    QCOMPARE(namemismatch(game), QString());
    QTRY_VERIFY(game.winbox()->isVisible());
    bool alerted = false;
    for (const Heard &h : heard)
        alerted = alerted || (h.object == game.winbox() && h.type == QAccessible::Alert);
    QVERIFY(alerted);
    QAccessibleInterface *box = accessible(game.winbox());
    QCOMPARE(box->role(), QAccessible::AlertMessage);
    QString texts = box->text(QAccessible::Name);
    for (int c = 0; c < box->childCount(); ++c)
        texts += box->child(c)->text(QAccessible::Name);
    QVERIFY2(texts.contains(QStringLiteral("胜利")), qPrintable(texts));
}

void TestAccessibility::clockReadsItsTimeAndNeverTells()
{
    SceneDriver &game = start->game;
    game.start(5, 5);
    QVERIFY(QTest::qWaitForWindowExposed(start->scene));
    // Shown with the scene, as every widget is; from then on, not a word.
    heard.clear();
    QAccessibleInterface *clock = accessible(game.clock());
    QCOMPARE(clock->role(), QAccessible::Clock);
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d$"));
    // Several repaints of a running clock, each read as the time it shows.
    QStringList readings;
    QTRY_VERIFY_WITH_TIMEOUT((readings.isEmpty() || readings.last() != clock->text(QAccessible::Name)
                                  ? (readings << clock->text(QAccessible::Name)).size() : readings.size()) >= 4, 10000);
    for (const QString &reading : readings)
        QVERIFY2(time.match(reading).hasMatch(), qPrintable(reading));
    QCOMPARE(clock->text(QAccessible::Name), game.clock()->time());
    for (const Heard &h : heard)
        QVERIFY2(h.object != game.clock(), qPrintable(QStringLiteral("the clock told event %1").arg(h.type)));
}

void TestAccessibility::loudspeakerSaysMusicAndWhetherItPlays()
{
    auto *loudspeaker = start->window.findChild<QPushButton *>(QStringLiteral("pushButton"));
    QAccessibleInterface *iface = accessible(loudspeaker);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("音乐"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("开"));
    auto toldof = [&] {
        int count = 0;
        for (const Heard &h : heard)
            count += h.object == loudspeaker && h.type == QAccessible::DescriptionChanged;
        return count;
    };
    // The press action clicks the button a moment later, as a key would.
    press(loudspeaker);
    QTRY_COMPARE(iface->text(QAccessible::Description), QStringLiteral("关"));
    QCOMPARE(toldof(), 1);
    press(loudspeaker);
    QTRY_COMPARE(iface->text(QAccessible::Description), QStringLiteral("开"));
    QCOMPARE(toldof(), 2);
    press(loudspeaker);
    QTRY_COMPARE(iface->text(QAccessible::Description), QStringLiteral("关"));
    // 切换音乐 plays again.
    press(findbutton(&start->window, QStringLiteral("切换音乐")));
    QTRY_COMPARE(iface->text(QAccessible::Description), QStringLiteral("开"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("音乐"));
}

void TestAccessibility::everyButtonHasAName()
{
    start->game.start(5, 5);
    for (QWidget *window : {static_cast<QWidget *>(&start->window), static_cast<QWidget *>(start->scene),
                            static_cast<QWidget *>(start->tutorial)})
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            if (button->isVisibleTo(window))
                QVERIFY2(!nameof(button).trimmed().isEmpty(), qPrintable(button->objectName()));
}

void TestAccessibility::bestTimeAndItsTitleCanBeRead()
{
    QFile file(start->folder.recordpath(QStringLiteral("record.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("00:00:42:123");
    file.close();
    start->game.start(5, 5);
    QCOMPARE(nameof(start->game.bestlabel()), QStringLiteral("00:00:42:123"));
    QCOMPARE(nameof(start->game.besttitle()).trimmed(), QStringLiteral("Best"));
}

void TestAccessibility::rulesPicturesAreDescribed()
{
    start->tutorial->showpictures();
    int pictures = 0;
    for (QLabel *label : start->tutorial->findChildren<QLabel *>()) {
        if (label->pixmap(Qt::ReturnByValue).isNull())
            continue;
        ++pictures;
        QAccessibleInterface *iface = accessible(label);
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        QVERIFY2(iface->text(QAccessible::Description).size() > 4, qPrintable(iface->text(QAccessible::Description)));
    }
    QCOMPARE(pictures, 3);
}

// A reader speaks a change of state of the focused control, not the name Qt
// sends with a change of name: each flipped square tells a change of its
// checked state, and checked is black.
void TestAccessibility::flipTellsEachFlippedSquareItsNewState()
{
    SceneDriver &game = start->game;
    game.start(5, 5);
    heard.clear();
    press(game.cell(2, 2));
    QStringList told;
    for (const Heard &h : heard)
        if (auto *cell = qobject_cast<MyPushButton *>(h.object))
            if (h.type == QAccessible::StateChanged)
                told << QStringLiteral("%1,%2").arg(cell->col).arg(cell->row);
    told.sort();
    QCOMPARE(told, QStringList({"1,2", "2,1", "2,2", "2,3", "3,2"}));
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            QCOMPARE(accessible(game.cell(i, j))->state().checked, game.board().board[i][j] == 0);
}

void TestAccessibility::everyTabStopOfTheVictoryBoxHasAName()
{
    start->scene->show();
    QMessageBox *winbox = start->game.winbox();
    winbox->show();
    QVERIFY(QTest::qWaitForWindowActive(winbox));
    QStringList stops;
    for (int tab = 0; tab < 4; ++tab) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->window(), static_cast<QWidget *>(winbox));
        const QString name = nameof(focus).trimmed();
        QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("a stop of no name: %1").arg(focus->metaObject()->className())));
        stops << name;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(stops, QStringList({"OK", "OK", "OK", "OK"}));
}

void TestAccessibility::rulesComeWithTheWindowAndTabReadsThePictures()
{
    JiaoCheng *tutorial = start->tutorial;
    findbutton(&start->window, QStringLiteral("游戏说明"))->click();
    tutorial->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tutorial));
    findbutton(tutorial, QStringLiteral("返回"))->setFocus(Qt::TabFocusReason);
    // The rules come with the window, as its description.
    const QString rules = accessible(tutorial)->text(QAccessible::Description);
    QVERIFY2(rules.trimmed().startsWith(QStringLiteral("游戏规则介绍")) && rules.endsWith(QStringLiteral("每个格子的解法：")),
             qPrintable(rules));
    QStringList read;
    for (int tab = 0; tab < 4; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        read << nameof(QApplication::focusWidget());
        if (tab < 3)
            QVERIFY(accessible(QApplication::focusWidget())->text(QAccessible::Description).size() > 4);
    }
    QCOMPARE(read, QStringList({"点击前", "点击后", "花", "返回"}));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
