// SPDX-License-Identifier: MIT
#include "logcapture.h"

#include <QtGlobal>

namespace {

// Debug messages go to a list shared at file level, while other types pass to the handler found at
// construction. The destructor puts that handler back; a new capture starts empty.
QStringList captured;
QtMessageHandler previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg)
        captured.append(message);
    else if (previous)
        previous(type, context, message);
}

}

LogCapture::LogCapture()
{
    captured.clear();
    previous = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
}

QStringList LogCapture::lines() const
{
    return captured;
}

void LogCapture::clear()
{
    captured.clear();
}
