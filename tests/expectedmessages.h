// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// Qt's warnings, critical messages and fatal errors fail the test that gets
// them, unless they are expected: by every test (the list in
// expectedmessages.cpp, each with its reason) or, for as long as an
// ExpectedMessages lives, by the test that made it.
class ExpectedMessages
{
public:
    // Puts the handler over QtTest's own; called first in initTestCase.
    static void failonothers();

    // Messages that match one of `patterns` (regular expressions) are expected
    // for the reason given.
    ExpectedMessages(const QStringList &patterns, const char *reason);
    ~ExpectedMessages();
    ExpectedMessages(const ExpectedMessages &) = delete;
    ExpectedMessages &operator=(const ExpectedMessages &) = delete;

private:
    int added;
};
