// SPDX-License-Identifier: MIT
#pragma once

#include "session.h"

#include <QObject>

#include <memory>

// The base of an end-to-end test class whose tests each play a session of
// their own: initTestCase() makes unexpected Qt messages fail the test
// (ExpectedMessages), init() starts its game, cleanup() finishes it (keeping what
// shows a failure, see Session::finish).
class SessionTest : public QObject
{
    Q_OBJECT

protected slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    std::unique_ptr<Session> session;   // made by init(), or by the test where its class has an init() of its own
};
