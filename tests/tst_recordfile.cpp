// SPDX-License-Identifier: MIT
#include "gamefolder.h"
#include "protect.h"
#include "recordfile.h"

#include <QDir>
#include <QtTest>

namespace {

void putfile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
}

QByteArray filecontent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

}

class TestRecordFile : public QObject
{
    Q_OBJECT

private slots:
    void eachModeHasItsFile_data();
    void eachModeHasItsFile();
    void writeThenReadGivesTheSameTwelveBytes();
    void writeReplacesALongerRecordWhole();
    void readKeepsEverythingTheFileHolds();
    void directoryAtTheRecordPathIsNeitherReadNorReplaced();
    void protectedRecordKeepsItsOldTime_data();
    void protectedRecordKeepsItsOldTime();
    void onlyASmallFileIsRead_data();
    void onlyASmallFileIsRead();
    void endlessFileIsUnreadable();
    void interruptedWriteKeepsTheOldRecord_data();
    void interruptedWriteKeepsTheOldRecord();
};

void TestRecordFile::eachModeHasItsFile_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("path");
    QTest::newRow("5 5") << 5 << 5 << "../record.txt";
    QTest::newRow("5 10") << 5 << 10 << "../record2.txt";
    QTest::newRow("5 15") << 5 << 15 << "../record3.txt";
    QTest::newRow("6 6") << 6 << 6 << "../record4.txt";
    QTest::newRow("6 12") << 6 << 12 << "../record5.txt";
    QTest::newRow("6 18") << 6 << 18 << "../record6.txt";
    QTest::newRow("7 7") << 7 << 7 << "../record7.txt";
    QTest::newRow("7 14") << 7 << 14 << "../record8.txt";
    QTest::newRow("7 21") << 7 << 21 << "../record9.txt";
    QTest::newRow("no such mode") << 5 << 6 << "";
    QTest::newRow("eight squares a side") << 8 << 8 << "";
}

void TestRecordFile::eachModeHasItsFile()
{
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(QString, path);
    const RecordFile record(n, k);
    QCOMPARE(record.filepath(), path);
    QCOMPARE(record.exists(), !path.isEmpty());
}

void TestRecordFile::writeThenReadGivesTheSameTwelveBytes()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    const RecordFile record(6, 12);
    QVERIFY(record.write(QStringLiteral("00:01:07:250")));
    QCOMPARE(filecontent(folder.recordpath("record5.txt")), QByteArray("00:01:07:250"));
    QString text;
    QVERIFY(record.read(&text));
    QCOMPARE(text, QStringLiteral("00:01:07:250"));
    QCOMPARE(QDir(folder.recordpath("")).entryList(QDir::Files), QStringList{"record5.txt"});
}

void TestRecordFile::writeReplacesALongerRecordWhole()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    putfile(folder.recordpath("record.txt"), "00:09:00:000\r\nedited by hand\n");
    QVERIFY(RecordFile(5, 5).write(QStringLiteral("00:00:30:000")));
    QCOMPARE(filecontent(folder.recordpath("record.txt")), QByteArray("00:00:30:000"));
}

void TestRecordFile::readKeepsEverythingTheFileHolds()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    putfile(folder.recordpath("record9.txt"), "00:01:00:000\n");
    QString text;
    QVERIFY(RecordFile(7, 21).read(&text));
    QCOMPARE(text, QStringLiteral("00:01:00:000\n"));
    QVERIFY(!RecordFile(7, 14).read(&text));
}

void TestRecordFile::directoryAtTheRecordPathIsNeitherReadNorReplaced()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir().mkpath(folder.recordpath("record4.txt/kept")));
    const RecordFile record(6, 6);
    QString text = QStringLiteral("before");
    QVERIFY(!record.read(&text));
    QCOMPARE(text, QStringLiteral("before"));
    QVERIFY(!record.write(QStringLiteral("00:00:01:000")));
    QVERIFY(QFileInfo(folder.recordpath("record4.txt/kept")).isDir());
}

void TestRecordFile::protectedRecordKeepsItsOldTime_data()
{
    QTest::addColumn<bool>("protectfolder");
    QTest::newRow("write-protected file") << false;
    QTest::newRow("folder without write permission") << true;
}

void TestRecordFile::protectedRecordKeepsItsOldTime()
{
    QFETCH(bool, protectfolder);
    GameFolder folder;
    QVERIFY(folder.isValid());
    const QString path = folder.recordpath("record7.txt");
    putfile(path, "00:00:45:000");
    const WriteProtection protection(protectfolder ? folder.recordpath("") : path);
    if (!protection.unsupported().isEmpty())
        QSKIP(qPrintable(protection.unsupported()));
    QVERIFY2(protection.isActive(), qPrintable(protection.error()));
    const RecordFile record(7, 7);
    QVERIFY(!record.write(QStringLiteral("00:00:10:000")));
    QCOMPARE(filecontent(path), QByteArray("00:00:45:000"));
    QString text;
    QVERIFY(record.read(&text));
    QCOMPARE(text, QStringLiteral("00:00:45:000"));
}

void TestRecordFile::onlyASmallFileIsRead_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("readable");
    QTest::newRow("at the bound") << RecordFile::maxbytes << true;
    QTest::newRow("one byte more") << RecordFile::maxbytes + 1 << false;
    QTest::newRow("ten megabytes") << qint64(10) * 1024 * 1024 << false;
}

void TestRecordFile::onlyASmallFileIsRead()
{
    QFETCH(qint64, size);
    QFETCH(bool, readable);
    GameFolder folder;
    QVERIFY(folder.isValid());
    putfile(folder.recordpath("record3.txt"), QByteArray(int(size), '0'));
    QString text = QStringLiteral("before");
    QCOMPARE(RecordFile(5, 15).read(&text), readable);
    QCOMPARE(text.size(), readable ? int(size) : 6);
}

// A file without an end: the read stops at the bound instead of reading on.
void TestRecordFile::endlessFileIsUnreadable()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    QString unsupported;
    const QString endless = endlessfile(&unsupported);
    if (!unsupported.isEmpty())
        QSKIP(qPrintable(unsupported));
    QVERIFY(QFile::link(endless, folder.recordpath("record3.txt")));
    QString text = QStringLiteral("before");
    QVERIFY(!RecordFile(5, 15).read(&text));
    QCOMPARE(text, QStringLiteral("before"));
}

void TestRecordFile::interruptedWriteKeepsTheOldRecord_data()
{
    QTest::addColumn<bool>("dies");
    QTest::newRow("the write fails midway") << false;
    QTest::newRow("the game dies midway") << true;
}

// A game writes a better time with a file size limit of five bytes: the
// system stops the write after "00:00", and either fails it or, by default,
// kills the game.
void TestRecordFile::interruptedWriteKeepsTheOldRecord()
{
    QFETCH(bool, dies);
    GameFolder folder;
    QVERIFY(folder.isValid());
    const QString path = folder.recordpath("record.txt");
    putfile(path, "00:01:00:000");
    const LimitedWrite write = runwithsizelimit(5, dies, [] { return RecordFile(5, 5).write(QStringLiteral("00:00:30:000")); });
    if (!write.unsupported.isEmpty())
        QSKIP(qPrintable(write.unsupported));
    if (dies)
        QVERIFY2(write.ending == LimitedWrite::killedatlimit, "the game was not stopped at the limit");
    else
        QVERIFY2(write.ending == LimitedWrite::reportedfailure, "the failed write was reported as done");
    QCOMPARE(filecontent(path), QByteArray("00:01:00:000"));

    const RecordFile record(5, 5);
    QString text;
    QVERIFY(record.read(&text));
    QCOMPARE(text, QStringLiteral("00:01:00:000"));
    QVERIFY(record.write(QStringLiteral("00:00:30:000")));
    QCOMPARE(filecontent(path), QByteArray("00:00:30:000"));
}

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
