// SPDX-License-Identifier: MIT
#include "glintegration.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler qtshandler = nullptr;

// Qt's warnings that it found no client buffer integration by the name given,
// and which it has: no OpenGL is the point.
void withoutnoneswarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool nobuffers = type == QtWarningMsg && qstrcmp(context.category, "qt.qpa.wayland") == 0
        && (message.startsWith(QLatin1String("Failed to load client buffer integration: \"none\""))
            || message.startsWith(QLatin1String("Available client buffer integrations:")));
    if (!nobuffers)
        qtshandler(type, context, message);
}

}

void turnoffglintegration()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

void turnoffwaylandgl()
{
    if (qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION") || qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_HW_INTEGRATION"))
        return;
    qputenv("QT_WAYLAND_DISABLE_HW_INTEGRATION", "1");
    qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
    qtshandler = qInstallMessageHandler(withoutnoneswarnings);
}
