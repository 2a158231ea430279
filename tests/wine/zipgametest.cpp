// SPDX-License-Identifier: MIT
#include "zipgametest.h"

#include "installation.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

// Unpacks the game once for the class and tears down what each test made after it.
void ZipGameTest::initTestCase()
{
    QDir(QStringLiteral(E2E_FAILURE_DIR)).removeRecursively();
    QVERIFY2(zip.unpack(), WINE_ZIP);
    QVERIFY(QFileInfo(zip.folder() + QStringLiteral("/tessarine.exe")).isFile());
    program = windowspath(zip.folder() + QStringLiteral("/tessarine.exe"));
}

void ZipGameTest::cleanup()
{
    if (QTest::currentTestFailed() && desktop)
        qInfo().noquote() << "The last screenshots are in" << keepfailure(*desktop, QStringLiteral(E2E_FAILURE_DIR));
    // The order matters: the game refers to the prefix, whose destructor still asks the desktop
    // for its environment.
    game.reset();
    prefix.reset();
    desktop.reset();
}
