// SPDX-License-Identifier: MIT
// On Linux the music is heard at the test's own sound server
// (withsoundserver): the stream this process plays there, and the sound that
// reaches the server's null sink.
#include "musicdriver.h"

#include "soundserver.h"

#include <QCoreApplication>

namespace {

constexpr int listenms = 300;

bool streamplays()
{
    for (const SoundServer::Stream &stream : SoundServer::streams())
        if (stream.pid == QCoreApplication::applicationPid() && !stream.corked)
            return true;
    return false;
}

}

bool MusicDriver::heardnow() const
{
    return streamplays() && SoundServer::audible(listenms);
}

bool MusicDriver::hushednow() const
{
    return !streamplays() || !SoundServer::audible(listenms);
}
