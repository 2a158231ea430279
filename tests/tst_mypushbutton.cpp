// SPDX-License-Identifier: MIT
#include "cellinput.h"
#include "expectedmessages.h"
#include "mypushbutton.h"

#include <QtTest>

namespace {

// A cell as the play scene makes it: white, in a shown window.
struct CellFixture
{
    QWidget window;
    // Created without a parent and handed to window in the constructor, so window deletes it and
    // nothing else may.
    MyPushButton *cell;

    CellFixture()
        : cell(new MyPushButton(nullptr))
    {
        // Parenting comes before move(), because setParent() puts the widget at (0, 0), and before
        // show(), so that the cell becomes visible together with its window.
        cell->setParent(&window);
        cell->col = 2;
        cell->row = 3;
        cell->showcolour(1);
        cell->move(100, 100);
        window.resize(400, 400);
        window.show();
    }
};

}

class TestMyPushButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizeIsFixedAtEighty();
    void flipTwiceRestoresTheButton();
    void cellInvertsBeforeClickHandlersRun();
    void cellInvertsOnceForEachCompletedClick_data();
    void cellInvertsOnceForEachCompletedClick();
};

void TestMyPushButton::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestMyPushButton::sizeIsFixedAtEighty()
{
    MyPushButton cell(nullptr);
    QCOMPARE(cell.size(), QSize(80, 80));
    // The minimum and maximum size are both 80 x 80, so resize(200, 10) is clamped back in both
    // directions.
    cell.resize(200, 10);
    QCOMPARE(cell.size(), QSize(80, 80));
    QCOMPARE(cell.minimumSize(), QSize(80, 80));
    QCOMPARE(cell.maximumSize(), QSize(80, 80));
    QVERIFY(cell.text().isEmpty());
    QVERIFY(cell.icon().isNull());
    QVERIFY(!cell.isFlat());
}

void TestMyPushButton::flipTwiceRestoresTheButton()
{
    MyPushButton cell(nullptr);
    cell.showcolour(0);
    cell.flip();
    QCOMPARE(cell.state, 1);
    QCOMPARE(cell.styleSheet(), QStringLiteral("background:white"));
    cell.flip();
    QCOMPARE(cell.state, 0);
    QCOMPARE(cell.styleSheet(), QStringLiteral("background:black"));
}

void TestMyPushButton::cellInvertsBeforeClickHandlersRun()
{
    CellFixture fixture;
    // -1 is neither colour, so a handler that never runs fails the comparison with 0.
    int seenstate = -1;
    QString seenstyle;
    // Runs inside mouseClick(). The fixture starts at state 1, so reading 0 here proves that the
    // cell turned before this handler and not after it.
    QObject::connect(fixture.cell, &QPushButton::clicked, [&] {
        seenstate = fixture.cell->state;
        seenstyle = fixture.cell->styleSheet();
    });
    QTest::mouseClick(fixture.cell, Qt::LeftButton);
    QCOMPARE(seenstate, 0);
    QCOMPARE(seenstyle, QStringLiteral("background:black"));
}

void TestMyPushButton::cellInvertsOnceForEachCompletedClick_data()
{
    QTest::addColumn<CellInput>("input");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left click") << CellInput::leftclick << 1;
    QTest::newRow("right click") << CellInput::rightclick << 0;
    QTest::newRow("middle click") << CellInput::middleclick << 0;
    QTest::newRow("press dragged off before release") << CellInput::dragoff << 0;
    QTest::newRow("press dragged off and back") << CellInput::dragback << 1;
    QTest::newRow("space key") << CellInput::space << 1;
    QTest::newRow("return key") << CellInput::enter << 1;
    QTest::newRow("click()") << CellInput::click << 1;
    // animateClick() releases the button after a delay, and the test counts signals as soon as
    // press() returns, so press() has to wait that release out.
    QTest::newRow("animateClick()") << CellInput::animateclick << 1;
}

void TestMyPushButton::cellInvertsOnceForEachCompletedClick()
{
    QFETCH(CellInput, input);
    QFETCH(int, clicks);
    CellFixture fixture;
    MyPushButton *cell = fixture.cell;
    QSignalSpy clicked(cell, &QPushButton::clicked);
    press(cell, input);
    QCOMPARE(clicked.count(), clicks);
    // The fixture starts white (1) and a click inverts it: 0 clicks leave 1, 1 click gives 0. Only
    // the parity matters, so rows with larger counts would work too.
    const int colour = clicks % 2 == 0 ? 1 : 0;
    QCOMPARE(cell->state, colour);
    QCOMPARE(cell->styleSheet(), colour == 1 ? QStringLiteral("background:white") : QStringLiteral("background:black"));
}

QTEST_MAIN(TestMyPushButton)
#include "tst_mypushbutton.moc"
