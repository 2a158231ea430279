// SPDX-License-Identifier: MIT
#include "glintegration.h"

#include <QByteArray>

// Sets a variable that Qt reads later; an existing value, even an empty one, stays.
void turnoffglintegration()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}
