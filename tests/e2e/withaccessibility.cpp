// SPDX-License-Identifier: MIT
// Runs a test program as a screen reader's desktop would run it:
//   withaccessibility <program> [arguments]
// on an X server of its own, with a session bus and an accessibility bus of
// its own and accessibility turned on, so that Qt's accessibility is active
// in the program (on Qt's offscreen platform it never is). Ends with the
// program's exit status.
#include "accessibilitybus.h"
#include "desktop.h"
#include "wrappedprogram.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: withaccessibility <program> [arguments]\n");
        return 2;
    }
    Desktop desktop;
    if (!desktop.isRunning()) {
        std::fprintf(stderr, "the test's X server did not start:\n%s\n", desktop.serverlog().constData());
        return 1;
    }
    // The test keeps the environment CTest gives it, on this display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), desktop.environment().value(QStringLiteral("DISPLAY")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    AccessibilityBus buses(environment.value(QStringLiteral("DISPLAY")));
    if (!buses.isRunning()) {
        std::fprintf(stderr, "the test's accessibility bus did not start:\n%s\n", qPrintable(buses.log()));
        return 1;
    }
    environment.insert(buses.clientvariables());
    // As the game itself runs (app/startup/process/glintegration.cpp): no OpenGL
    // integration, whose libraries would be loaded and unloaded for nothing.
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    QProcess test;
    test.setProcessEnvironment(environment);
    if (!startwrapped(test, arguments) || !test.waitForFinished(-1))
        return 1;
    return wrappedend(test);
}
