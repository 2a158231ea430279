// SPDX-License-Identifier: MIT
#include "wrappedprogram.h"

#include <QProcess>

#include <cstdio>
#include <cstring>

// Starts the program on the wrapper's own input and output, and later turns its end into an exit
// status; arguments must not be empty, as its first entry names the program.
bool startwrapped(QProcess &test, QStringList arguments)
{
    test.setProcessChannelMode(QProcess::ForwardedChannels);
    test.setInputChannelMode(QProcess::ForwardedInputChannel);
    const QString program = arguments.takeFirst();
    test.start(program, arguments);
    if (test.waitForStarted(-1))
        return true;
    std::fprintf(stderr, "the test program %s did not start: %s\n", qPrintable(program), qPrintable(test.errorString()));
    return false;
}

int wrappedend(const QProcess &test)
{
    if (test.exitStatus() == QProcess::NormalExit)
        return test.exitCode();
    // For a program that died, QProcess gives the signal as its exit code.
    const int number = test.exitCode();
    std::fprintf(stderr, "the test program died of signal %d (SIG%s)\n", number, sigabbrev_np(number));
    // A death by SIGSEGV, signal 11, gives 139, as a shell reports it.
    return 128 + number;
}
