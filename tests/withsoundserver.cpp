// SPDX-License-Identifier: MIT
// Runs a test program against a sound server of its own:
//   withsoundserver <program> [arguments]
// and ends with the program's exit status. Ended by TERM, INT or HUP, it ends
// the program and its sound server too, and exits with 128 plus the signal.
#include "soundserver.h"
#include "wrappedprogram.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

int signalpipe[2] = {-1, -1};

void onsignal(int number)
{
    const unsigned char byte = static_cast<unsigned char>(number);
    if (write(signalpipe[1], &byte, 1) < 0)
        _exit(128 + number);
}

void catchendingsignals()
{
    if (pipe(signalpipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onsignal;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        sigaction(number, &action, nullptr);
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: withsoundserver <program> [arguments]\n");
        return 2;
    }
    catchendingsignals();
    SoundServer server;
    if (!server.isRunning()) {
        std::fprintf(stderr, "the test's sound server did not start:\n%s\n", qPrintable(server.log()));
        return 1;
    }
    QProcess test;
    test.setProcessEnvironment(server.clientenvironment());
    int ending = 0;
    QSocketNotifier signalled(signalpipe[0], QSocketNotifier::Read);
    QObject::connect(&signalled, &QSocketNotifier::activated, [&] {
        unsigned char byte = 0;
        if (read(signalpipe[0], &byte, 1) == 1)
            ending = byte;
        test.terminate();
    });
    QObject::connect(&test, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &app, &QCoreApplication::quit);
    if (!startwrapped(test, arguments))
        return 1;
    app.exec();
    if (ending)
        return 128 + ending;
    return wrappedend(test);
}
