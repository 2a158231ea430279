// SPDX-License-Identifier: MIT
// Runs a test program against a sound server of its own:
//   withsoundserver <program> [arguments]
// and ends with the program's exit status.
#include "soundserver.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: withsoundserver <program> [arguments]\n");
        return 2;
    }
    SoundServer server;
    if (!server.isRunning()) {
        std::fprintf(stderr, "the test's sound server did not start:\n%s\n", qPrintable(server.log()));
        return 1;
    }
    QProcess test;
    test.setProcessChannelMode(QProcess::ForwardedChannels);
    test.setInputChannelMode(QProcess::ForwardedInputChannel);
    test.setProcessEnvironment(server.clientenvironment());
    test.start(arguments.takeFirst(), arguments);
    if (!test.waitForStarted(-1) || !test.waitForFinished(-1))
        return 1;
    if (test.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "the test program crashed\n");
        return 1;
    }
    return test.exitCode();
}
