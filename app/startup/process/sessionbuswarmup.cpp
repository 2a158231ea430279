// SPDX-License-Identifier: MIT
#include "sessionbuswarmup.h"

#include <QDBusConnection>

// Makes Qt open its shared session bus connection, which Qt then keeps.
void connectsessionbus()
{
    QDBusConnection::sessionBus();
}
