// SPDX-License-Identifier: MIT
#include "expectedmessages.h"

#include <QCoreApplication>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>
#include <QVector>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

// Turns Qt's warnings and worse into test failures. The handler passes each message to the one
// installed before it, then ignores debug, info and expected ones. The rest fail the current test
// function or, outside one or on another thread, are counted and make the program exit with 1. One
// mutex guards the pattern list and the count.
struct Expected {
    QRegularExpression pattern;
    const char *reason;
};

QMutex guard;
QtMessageHandler qtest = nullptr;
int unreported = 0;     // unexpected messages that failed no test function

QVector<Expected> &expected()
{
    static QVector<Expected> list = {
        {QRegularExpression(QStringLiteral(
             "^This plugin does not support (raise\\(\\)|grabbing the keyboard|propagateSizeHints\\(\\))$")),
         "the offscreen platform of the unit tests has no window manager to ask"},
    };
    return list;
}

bool isexpected(const QString &message)
{
    QMutexLocker locked(&guard);
    for (const Expected &entry : expected())
        if (entry.pattern.match(message).hasMatch())
            return true;
    return false;
}

bool onmainthread()
{
    return QCoreApplication::instance() ? QThread::currentThread() == QCoreApplication::instance()->thread()
                                        : true;
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    qtest(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg || isexpected(message))
        return;
    const QByteArray failure = "unexpected message: " + message.toUtf8();
    if (onmainthread() && QTest::currentTestFunction()) {
        QTest::qFail(failure.constData(), context.file ? context.file : "", context.line);
        return;
    }
    // isexpected() has released this mutex by now; it isn't recursive, so locking it twice on one
    // thread would deadlock.
    QMutexLocker locked(&guard);
    std::fprintf(stderr, "FAIL: %s (outside a test function, or on a thread of its own)\n", failure.constData());
    ++unreported;
}

void failatexit()
{
    QMutexLocker locked(&guard);
    if (!unreported)
        return;
    std::fprintf(stderr, "FAIL: %d unexpected messages outside a test function or on a thread of its own, each above\n",
                 unreported);
    // The exit status is already chosen when exit handlers run, so the process is ended here to
    // make it 1.
    std::_Exit(1);
}

}

void ExpectedMessages::failonothers()
{
    // A second installation would store handle() as its own predecessor, and it would call itself
    // without end.
    if (qtest)
        return;
    qtest = qInstallMessageHandler(handle);
    std::atexit(failatexit);
}

ExpectedMessages::ExpectedMessages(const QStringList &patterns, const char *reason)
    : added(patterns.size())
{
    QMutexLocker locked(&guard);
    for (const QString &pattern : patterns)
        expected().append({QRegularExpression(pattern), reason});
}

ExpectedMessages::~ExpectedMessages()
{
    QMutexLocker locked(&guard);
    // Drops entries from the end, so objects must end in reverse order of their making, as nested
    // scopes do: 1 standing entry and 2 added make 3, cut back to 1.
    expected().resize(expected().size() - added);
}
