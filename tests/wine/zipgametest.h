// SPDX-License-Identifier: MIT
#pragma once

#include "desktop.h"
#include "unpackedzip.h"
#include "winegame.h"
#include "wineprefix.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The base of a Wine test class whose tests play the Windows game from its
// zip: initTestCase() unpacks it; each test makes its X server, prefix and
// game, and cleanup() keeps the last screenshots of a failure and ends them.
class ZipGameTest : public QObject
{
    Q_OBJECT

protected slots:
    void initTestCase();
    void cleanup();

protected:
    UnpackedZip zip;
    QTemporaryDir play;         // the game's working folder
    QString program;            // the game in the zip, as Windows names it
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<WinePrefix> prefix;
    std::unique_ptr<WineGame> game;
};
