// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// What a screen reader's desktop gives the programs on an X display: a
// session bus of its own (dbus-daemon, with nothing but its own socket), the
// accessibility bus that at-spi-bus-launcher starts beside it and names on
// the display's root window, and accessibility turned on as a screen reader
// turns it on, by setting org.a11y.Status IsEnabled. Nothing of the
// machine's own desktop, its buses or its settings is reached.
class AccessibilityBus
{
public:
    explicit AccessibilityBus(const QString &display);  // started and on, or isRunning() is false
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus &) = delete;
    AccessibilityBus &operator=(const AccessibilityBus &) = delete;

    bool isRunning() const { return running; }
    QString log();
    // The variables a program on the display needs to find the buses.
    QProcessEnvironment clientvariables() const;

private:
    bool startsession();
    bool startlauncher();
    bool sessioncall(const QStringList &arguments, QString *reply = nullptr);

    QString display;
    QTemporaryDir folder;
    QProcess session;
    QProcess launcher;
    QString address;
    QByteArray errors;
    bool running = false;
};
