// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Debian's Orca, the screen reader of Linux desktops, on the display and the
// accessibility bus of `desktop` (DISPLAY, DBUS_SESSION_BUS_ADDRESS and the
// sound server's variables), speaking through a speech-dispatcher of its own
// with eSpeak NG into the sound server that PULSE_SERVER names. Orca, its
// speech server and their settings live in a folder of their own: nothing of
// the user's configuration is read or written, and no other speech server is
// started. What Orca says is read from its debug log, a line at a time, as
// it writes it (tests/e2e/orcarun.py).
class ScreenReader
{
public:
    explicit ScreenReader(const QProcessEnvironment &desktop);  // speaking, or isRunning() is false
    ~ScreenReader();
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;

    bool isRunning() const { return running; }
    QString log();      // the latest of Orca's log, and how Orca or speech-dispatcher ended
    bool savelog(const QString &path);  // Orca's whole log, and speech-dispatcher's beside it

    // Reads what Orca says until an utterance matches the pattern, and returns
    // it; what was said before it is passed over, what after it is kept for
    // the next call. A null string when nothing matches in time.
    QString hearmatch(const QString &pattern, int timeoutms = 20000);

private:
    bool startspeech(const QProcessEnvironment &environment);
    bool startorca(const QProcessEnvironment &environment);
    void read();

    QTemporaryDir folder;
    QProcess speech;
    QProcess orca;
    QByteArray pending;         // of Orca's log, not yet a whole record
    QString record;             // the record being read, up to the next time stamp
    QStringList said;           // utterances that no call has read yet
    QByteArray whole;           // Orca's log, for savelog()
    QByteArray recent;          // the tail of Orca's log, for a failure's message
    bool running = false;
};
