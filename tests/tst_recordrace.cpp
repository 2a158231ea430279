// SPDX-License-Identifier: MIT
// Two copies of the game that win the same mode at nearly the same moment,
// each a real process storing its time as the game does (recordwinner). The
// first one's rename into place is held up by strace, and the second one
// stores its win while the first is in that rename.
#include "testfiles.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int processms = 60000;    // bounds each process's run: a regression fails, never hangs

// The first game's rename waits this long in strace before it runs: far longer
// than the second game takes to store its win when nothing holds it back.
constexpr int renamedelayms = 2000;

QStringList delayedrename()
{
    return {QStringLiteral("-qq"), QStringLiteral("-e"), QStringLiteral("signal=none"), QStringLiteral("-e"), QStringLiteral("trace=rename"),
            QStringLiteral("-e"), QStringLiteral("inject=rename:delay_enter=%1").arg(renamedelayms * 1000)};
}

// Reads the process's standard error until it holds `text`.
bool waitforerror(QProcess *process, const QByteArray &text, QByteArray *seen)
{
    QDeadlineTimer deadline(processms);
    while (!seen->contains(text)) {
        if (deadline.hasExpired() || process->state() != QProcess::Running)
            return false;
        process->waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1)));
        seen->append(process->readAllStandardError());
    }
    return true;
}

}

class TestRecordRace : public QObject
{
    Q_OBJECT

private slots:
    void twoWinsAtOnceKeepTheBetterTime_data();
    void twoWinsAtOnceKeepTheBetterTime();
};

void TestRecordRace::twoWinsAtOnceKeepTheBetterTime_data()
{
    QTest::addColumn<QString>("first");     // the win whose rename is held up
    QTest::addColumn<QString>("second");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("the first is better") << "00:00:10:000" << "00:00:20:000" << QByteArray("00:00:10:000");
    QTest::newRow("the second is better") << "00:00:20:000" << "00:00:10:000" << QByteArray("00:00:10:000");
}

void TestRecordRace::twoWinsAtOnceKeepTheBetterTime()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QByteArray, kept);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    QVERIFY2(!strace.isEmpty(), "strace is not installed (tools/setup.sh installs it)");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("play")));
    const QString record = root.filePath(QStringLiteral("record4.txt"));
    QVERIFY(putfile(record, "00:01:00:000"));

    QProcess held;
    // LeakSanitizer, in a build that has it, cannot look at a process that a
    // tracer holds, and fails it.
    QProcessEnvironment traced = QProcessEnvironment::systemEnvironment();
    if (traced.contains(QStringLiteral("ASAN_OPTIONS")))
        traced.insert(QStringLiteral("ASAN_OPTIONS"), traced.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    held.setProcessEnvironment(traced);
    held.setWorkingDirectory(root.filePath(QStringLiteral("play")));
    held.setReadChannel(QProcess::StandardError);
    held.start(strace, delayedrename() << QStringLiteral(TESSARINE_RECORDWINNER) << QStringLiteral("6") << QStringLiteral("6") << first);
    QVERIFY(held.waitForStarted(processms));
    QByteArray trace;
    QVERIFY2(waitforerror(&held, "rename(", &trace), trace.constData());

    QProcess other;
    other.setWorkingDirectory(held.workingDirectory());
    other.start(QStringLiteral(TESSARINE_RECORDWINNER), {QStringLiteral("6"), QStringLiteral("6"), second});
    QVERIFY(other.waitForFinished(processms));
    QCOMPARE(other.exitCode(), 0);
    QVERIFY(held.waitForFinished(processms));
    trace.append(held.readAllStandardError());
    QCOMPARE(held.exitCode(), 0);

    QCOMPARE(filecontent(record), kept);
    QVERIFY2(!trace.contains("ENOENT"), trace.constData());
    QCOMPARE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"record4.txt"});
}

QTEST_GUILESS_MAIN(TestRecordRace)
#include "tst_recordrace.moc"
