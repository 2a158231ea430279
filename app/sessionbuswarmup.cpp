// SPDX-License-Identifier: MIT
#include "sessionbuswarmup.h"

#include <QDBusConnection>

// Opens the shared session bus connection on a thread that the destructor joins.
SessionBusWarmup::SessionBusWarmup()
    : thread([] { QDBusConnection::sessionBus(); })
{
}

SessionBusWarmup::~SessionBusWarmup()
{
    // Destroying a std::thread that is still joinable would end the program.
    thread.join();
}
