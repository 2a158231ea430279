// SPDX-License-Identifier: MIT
#include "sessiontest.h"

#include "expectedmessages.h"

#include <QtTest>

// Gives each test a session of its own, and has finish() save its evidence before the reset
// destroys desktop and game.
void SessionTest::initTestCase()
{
    ExpectedMessages::failonothers();
}

void SessionTest::init()
{
    session = std::make_unique<Session>();
    QVERIFY2(session->start(), "the game did not show its window on its own X server");
}

void SessionTest::cleanup()
{
    if (session)
        session->finish();
    session.reset();
}
