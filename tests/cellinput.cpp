// SPDX-License-Identifier: MIT
#include "cellinput.h"

#include "mypushbutton.h"

#include <QtTest>

namespace {

void drag(MyPushButton *cell, QPoint at, bool back)
{
    // Lies left of the cell for any point within it: x 40 in a cell 80 wide gives -40.
    const QPoint off(at.x() - cell->width(), at.y());
    QTest::mousePress(cell, Qt::LeftButton, {}, at);
    QTest::mouseMove(cell, off);
    if (back)
        QTest::mouseMove(cell, at);
    // A button emits clicked() only when the release falls within it, so the release point decides
    // whether the drag counts.
    QTest::mouseRelease(cell, Qt::LeftButton, {}, back ? at : off);
}

}

void press(MyPushButton *cell, CellInput input, QPoint at)
{
    switch (input) {
    case CellInput::leftclick:
        QTest::mouseClick(cell, Qt::LeftButton, {}, at);
        break;
    case CellInput::rightclick:
        QTest::mouseClick(cell, Qt::RightButton, {}, at);
        break;
    case CellInput::middleclick:
        QTest::mouseClick(cell, Qt::MiddleButton, {}, at);
        break;
    case CellInput::dragoff:
    case CellInput::dragback:
        drag(cell, at, input == CellInput::dragback);
        break;
    case CellInput::space:
    case CellInput::enter:
        cell->setFocus();
        QTest::keyClick(cell, input == CellInput::space ? Qt::Key_Space : Qt::Key_Return);
        break;
    case CellInput::click:
        cell->click();
        break;
    case CellInput::animateclick: {
        // The spy has to listen before the press starts. animateClick() releases the button from a
        // timer 5 ms later, so wait() runs the event loop until clicked() arrives; on a timeout
        // QVERIFY fails the test.
        QSignalSpy clicked(cell, &QAbstractButton::clicked);
        cell->animateClick(5);
        QVERIFY(clicked.wait());
        break;
    }
    }
}
