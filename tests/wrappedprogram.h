// SPDX-License-Identifier: MIT
#pragma once

class QProcess;
class QStringList;

// What the wrappers that run a test program under servers of their own
// (withsoundserver, withaccessibility) share: the program is started with
// its output on theirs, and its end is passed on as the wrapper's, a death
// by a signal as 128 plus the signal, said on the error output.
bool startwrapped(QProcess &test, QStringList arguments);
int wrappedend(const QProcess &test);
