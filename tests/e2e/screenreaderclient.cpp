// SPDX-License-Identifier: MIT
#include "screenreaderclient.h"

#include <QProcess>

// Runs the Python client as a child process within a bounded time and gathers its standard output
// and error as one text. With the default 120 seconds it is killed after 150.
ClientRun runscreenreaderclient(QProcessEnvironment environment, int seconds)
{
    QProcess client;
    environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QStringLiteral(E2E_PYTHON), {QStringLiteral(E2E_SOURCE_DIR "/tests/e2e/atspiplayer.py"),
                                              QStringLiteral("tessarine"), QString::number(seconds)});
    ClientRun run;
    if (!client.waitForStarted(15000))
        return run;
    const bool finished = client.waitForFinished((seconds + 30) * 1000);
    if (!finished) {
        client.kill();
        client.waitForFinished(5000);
    }
    // Read even after a kill, so a failed run still shows how far the client came.
    run.output = QString::fromUtf8(client.readAll());
    run.ended = finished && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
    return run;
}
