// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "filekinds.h"
#include "gamefolder.h"
#include "mode.h"
#include "protect.h"
#include "recordfile.h"
#include "testfiles.h"

#include <QDir>
#include <QtTest>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace {

// What a folder holds, name by name: a file's content, "<link>" or "<other>".
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Keyed by name, so two snapshots compare equal whatever order the folder was listed in.
    QMap<QString, QByteArray> entries;
    const QDir dir(folder);
    // Hidden brings in names that start with a dot. On Unix, System brings in pipes, device nodes
    // and dangling links, which the listing would otherwise leave out, so that a change to them
    // would go unseen.
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Links are asked for first because isFile() follows them: a link to a file would
        // otherwise be recorded with its target's content and look like a plain file.
        if (entry.isSymLink())
            entries.insert(entry.fileName(), "<link>");
        else if (entry.isFile())
            entries.insert(entry.fileName(), filecontent(entry.filePath()));
        else
            entries.insert(entry.fileName(), "<other>");
    }
    return entries;
}

// Runs `operation` on a thread of its own and gives its result, or nothing
// when it has not returned within ten seconds: an open that waits for a
// pipe's writer then fails the test instead of hanging it. The thread is left
// to the end of the process.
std::optional<bool> within10s(std::function<bool()> operation)
{
    // Shared with the thread, since after a timeout this function returns while the operation may
    // still run and set its value later. A promise on this stack would be gone by then.
    auto result = std::make_shared<std::promise<bool>>();
    std::future<bool> done = result->get_future();
    // Both captures are copies, for the same reason. The thread is detached because joining it
    // would wait for the very call that may never return.
    std::thread([result, operation] { result->set_value(operation()); }).detach();
    // A future taken from a promise does not wait in its destructor, as one from std::async may,
    // so the early return really is immediate.
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        return std::nullopt;
    return done.get();
}

}

class TestRecordFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachModeHasItsFile_data();
    void eachModeHasItsFile();
    void writeThenReadGivesTheSameTwelveBytes();
    void writeReplacesALongerRecordWhole();
    void readKeepsEverythingTheFileHolds();
    void directoryAtTheRecordPathIsNeitherReadNorReplaced();
    void protectedRecordKeepsItsOldTime_data();
    void protectedRecordKeepsItsOldTime();
    void winIsStoredInAFolderThatCannotBeListed();
    void onlyASmallFileIsRead_data();
    void onlyASmallFileIsRead();
    void endlessFileIsUnreadable();
    void interruptedWriteKeepsTheOldRecord_data();
    void interruptedWriteKeepsTheOldRecord();
    void writeOnAFullDiskLeavesTheOldRecordAlone();
    void onlyTheRecordsOwnEntryChanges_data();
    void onlyTheRecordsOwnEntryChanges();
    void entryThatIsNoFileIsNeverOpened_data();
    void entryThatIsNoFileIsNeverOpened();
    void recordHoldsATimeOnlyWhenWellFormed_data();
    void recordHoldsATimeOnlyWhenWellFormed();
};

void TestRecordFile::initTestCase()
{
    ExpectedMessages::failonothers();
}

// The one place the table of the modes is written out: the record files are
// stored data, under which the players' best times are kept.
void TestRecordFile::eachModeHasItsFile_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("index");     // in the table, which is in menu order; -1 for no mode
    QTest::addColumn<QString>("menu");  // size/tier=object name of the action
    // For each n, k is n, twice n and three times n, which makes the index 3 * (n - 5) + k / n -
    // 1. For 7 and 14 that is 6 + 2 - 1 = 7, and the file's number is one higher, record8.txt. The
    // first file carries no number.
    QTest::newRow("5 5") << 5 << 5 << "../record.txt" << 0 << "小/低阶=action_3";
    QTest::newRow("5 10") << 5 << 10 << "../record2.txt" << 1 << "小/中阶=action_6";
    QTest::newRow("5 15") << 5 << 15 << "../record3.txt" << 2 << "小/高阶=action_9";
    QTest::newRow("6 6") << 6 << 6 << "../record4.txt" << 3 << "中/低阶=action_4";
    QTest::newRow("6 12") << 6 << 12 << "../record5.txt" << 4 << "中/中阶=action_7";
    QTest::newRow("6 18") << 6 << 18 << "../record6.txt" << 5 << "中/高阶=action_10";
    QTest::newRow("7 7") << 7 << 7 << "../record7.txt" << 6 << "大/低阶=action_5";
    QTest::newRow("7 14") << 7 << 14 << "../record8.txt" << 7 << "大/中阶=action_8";
    QTest::newRow("7 21") << 7 << 21 << "../record9.txt" << 8 << "大/高阶=action_11";
    // Both numbers occur in the table, but not together: a mode must be found by the pair, not by
    // n or k alone.
    QTest::newRow("no such mode") << 5 << 6 << "" << -1 << "";
    QTest::newRow("k of another size") << 6 << 5 << "" << -1 << "";
    QTest::newRow("eight squares a side") << 8 << 8 << "" << -1 << "";
}

void TestRecordFile::eachModeHasItsFile()
{
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(QString, path);
    QFETCH(int, index);
    QFETCH(QString, menu);
    const RecordFile record(n, k);
    // For a pair that is no mode the path is empty, and modehasfile() has to agree with it.
    QCOMPARE(record.filepath(), path);
    QCOMPARE(record.modehasfile(), !path.isEmpty());
    const Mode *mode = Mode::find(n, k);
    // Pointers are compared, so find() must return the table's own entry and not an equal copy. An
    // index of -1 selects nullptr and never reaches into the table.
    QCOMPARE(mode, index < 0 ? nullptr : &Mode::all[index]);
    if (mode)
        QCOMPARE(QString::fromUtf8(mode->size) + "/" + QString::fromUtf8(mode->tier) + "=" + QString::fromLatin1(mode->action), menu);
}

void TestRecordFile::writeThenReadGivesTheSameTwelveBytes()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    const RecordFile record(6, 12);
    QVERIFY(record.write(QStringLiteral("00:01:07:250")));
    // Exactly twelve bytes: no line end and no byte order mark is added.
    QCOMPARE(filecontent(folder.recordpath("record5.txt")), QByteArray("00:01:07:250"));
    QString text;
    QVERIFY(record.read(&text));
    QCOMPARE(text, QStringLiteral("00:01:07:250"));
    // Only the record remains, with no visible temporary file beside it.
    QCOMPARE(QDir(folder.recordpath("")).entryList(QDir::Files), QStringList{"record5.txt"});
}

void TestRecordFile::writeReplacesALongerRecordWhole()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    // The old content is 29 bytes long and the new time 12. A write over the start of the file
    // without cutting it off would leave 17 old bytes behind the time.
    QVERIFY(putfile(folder.recordpath("record.txt"), "00:09:00:000\r\nedited by hand\n"));
    QVERIFY(RecordFile(5, 5).write(QStringLiteral("00:00:30:000")));
    QCOMPARE(filecontent(folder.recordpath("record.txt")), QByteArray("00:00:30:000"));
}

void TestRecordFile::readKeepsEverythingTheFileHolds()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(putfile(folder.recordpath("record9.txt"), "00:01:00:000\n"));
    QString text;
    QVERIFY(RecordFile(7, 21).read(&text));
    // The line end is handed on untouched. Whether the text is a time is decided separately, by
    // holdstime().
    QCOMPARE(text, QStringLiteral("00:01:00:000\n"));
    // This mode's file, record8.txt, was not put there: a record that does not exist counts as a
    // failed read.
    QVERIFY(!RecordFile(7, 14).read(&text));
}

void TestRecordFile::directoryAtTheRecordPathIsNeitherReadNorReplaced()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    // The folder has something in it, so that its replacement or removal would show in the last
    // check.
    QVERIFY(QDir().mkpath(folder.recordpath("record4.txt/kept")));
    const RecordFile record(6, 6);
    // A value to recognise: a failed read must leave the caller's text as it was, not empty it.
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
    QVERIFY(putfile(path, "00:00:45:000"));
    const WriteProtection protection(protectfolder ? folder.recordpath("") : path);
    // Asked before isActive(), so that a system without this kind of protection skips the test
    // instead of failing it.
    if (!protection.unsupported().isEmpty())
        QSKIP(qPrintable(protection.unsupported()));
    QVERIFY2(protection.isActive(), qPrintable(protection.error()));
    const RecordFile record(7, 7);
    // The time offered is better than the stored one, so nothing but the protection stands in the
    // way of the write.
    QVERIFY(!record.write(QStringLiteral("00:00:10:000")));
    QCOMPARE(filecontent(path), QByteArray("00:00:45:000"));
    QString text;
    // Protection against writing must not cost the player the old time: it can still be read.
    QVERIFY(record.read(&text));
    QCOMPARE(text, QStringLiteral("00:00:45:000"));
}

// The record's folder cannot be locked where the player may not list it; the
// win is stored all the same (as root the folder can always be read: see
// tst_recordfile_asplayer).
void TestRecordFile::winIsStoredInAFolderThatCannotBeListed()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    const QString records = folder.recordpath("");
    const QFile::Permissions before = QFile::permissions(records);
    // Write and search permission without read: on Unix, files in the folder can be created and
    // opened by name, but its entries cannot be listed.
    QVERIFY(QFile::setPermissions(records, QFile::WriteOwner | QFile::ExeOwner));
    // The test has put no record2.txt in the folder, so the first win counts as beaten even
    // without an old time to compare with.
    const RecordFile::Comparison win = RecordFile(5, 10).storeifbetter(QStringLiteral("00:00:12:000"));
    // Restored before the result is checked: a failing QVERIFY leaves the function at once and
    // would leave the folder unreadable for whatever cleans it up.
    QVERIFY(QFile::setPermissions(records, before));
    QVERIFY(win.beaten);
    QCOMPARE(filecontent(folder.recordpath("record2.txt")), QByteArray("00:00:12:000"));
}

void TestRecordFile::onlyASmallFileIsRead_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("readable");
    // The bound itself is still allowed; a file is refused from maxbytes + 1 on.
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
    // The zeros form no time, yet the file at the bound is read: read() judges the size and leaves
    // the form to holdstime(). The largest size, 10485760, fits an int.
    QVERIFY(putfile(folder.recordpath("record3.txt"), QByteArray(int(size), '0')));
    QString text = QStringLiteral("before");
    QCOMPARE(RecordFile(5, 15).read(&text), readable);
    // Each "0" is one byte and one character, so the text is as long as the file. 6 is the length
    // of "before", left in place by a refused read.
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
    QVERIFY(putfile(path, "00:01:00:000"));
    const LimitedWrite write = runwithsizelimit(5, dies, [] { return RecordFile(5, 5).write(QStringLiteral("00:00:30:000")); });
    if (!write.unsupported.isEmpty())
        QSKIP(qPrintable(write.unsupported));
    if (dies)
        QVERIFY2(write.ending == LimitedWrite::killedatlimit, "the game was not stopped at the limit");
    else
        QVERIFY2(write.ending == LimitedWrite::reportedfailure, "the failed write was reported as done");
    // The old time is complete in both cases, which a write straight into the record would not
    // achieve: it would leave "00:00" there.
    QCOMPARE(filecontent(path), QByteArray("00:01:00:000"));
    // A write that failed takes its temporary file away at once; one killed
    // midway leaves it to the next write.
    if (!dies)
        QCOMPARE(QDir(folder.recordpath("")).entryList(QDir::Files | QDir::Hidden), QStringList{"record.txt"});

    const RecordFile record(5, 5);
    QString text;
    QVERIFY(record.read(&text));
    QCOMPARE(text, QStringLiteral("00:01:00:000"));
    // The same write without the limit must succeed, also after the killed one, whose leftover may
    // not block it.
    QVERIFY(record.write(QStringLiteral("00:00:30:000")));
    QCOMPARE(filecontent(path), QByteArray("00:00:30:000"));
}

// The temporary file of a write that failed for want of room holds room the
// player lacks: it goes at once, not at the next write.
void TestRecordFile::writeOnAFullDiskLeavesTheOldRecordAlone()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    const FullDiskWrite write = runonfulldisk(folder.recordpath(""), "00:01:00:000", [] {
        return RecordFile(5, 5).write(QStringLiteral("00:00:30:000"));
    });
    // Three outcomes are kept apart: a system that cannot run the test skips it, a failed
    // preparation fails with its own message, and only then is the write itself judged.
    if (!write.unsupported.isEmpty())
        QSKIP(qPrintable(write.unsupported));
    QVERIFY2(write.failure.isEmpty(), qPrintable(write.failure));
    QVERIFY2(write.ending == LimitedWrite::reportedfailure, "the failed write was reported as done");
    QCOMPARE(write.record, QByteArray("00:01:00:000"));
    // One name is left, so the temporary file of the failed write is gone already.
    QCOMPARE(write.left, QStringList{"record.txt"});
}

void TestRecordFile::onlyTheRecordsOwnEntryChanges_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("replaced");
    // The two links are not read but are replaced: a win puts a file where the link was and leaves
    // the link's target alone.
    QTest::newRow("link to a file elsewhere") << "link" << false << true;
    QTest::newRow("dangling link") << "dangling" << false << true;
    // Pipe, device and folder are neither read nor replaced, so here the write has to report
    // failure.
    QTest::newRow("named pipe") << "pipe" << false << false;
    QTest::newRow("device node") << "device" << false << false;
    QTest::newRow("folder") << "folder" << false << false;
    QTest::newRow("leftover of a killed write") << "leftover" << true << true;
}

// A win writes "00:00:01:554" to the record of 5 x 5, 5 squares, whose path
// holds the entry. Whatever lies elsewhere, or beside the record, stays as it
// was; only a killed write's own temporary file goes.
void TestRecordFile::onlyTheRecordsOwnEntryChanges()
{
    QFETCH(QString, entry);
    QFETCH(bool, readable);
    QFETCH(bool, replaced);
    GameFolder folder;
    QVERIFY(folder.isValid());
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QVERIFY(putfile(elsewhere.filePath("bashrc"), "alias ls='ls -F'\n"));
    const QString path = folder.recordpath("record.txt");
    // Stays empty when the entry was made. Otherwise it says why not, and FileKinds::unsupported()
    // below separates what this system cannot do, a skip, from a real failure.
    QString problem;
    if (entry == "link")
        problem = FileKinds::makelink(elsewhere.filePath("bashrc"), path);
    else if (entry == "dangling")
        problem = FileKinds::makelink(elsewhere.filePath("missing"), path);
    else if (entry == "pipe")
        problem = FileKinds::makepipe(path);
    else if (entry == "device")
        problem = FileKinds::makedevice(path);
    else if (entry == "folder")
        QVERIFY(QDir().mkpath(path));
    else {
        QVERIFY(putfile(path, "00:01:00:000"));
        // A leftover has the record's name, a dot and six letters. This one must be gone after the
        // next write.
        QVERIFY(putfile(path + ".QbxGmS", "00:00:30:000"));
        // Near misses that must survive: five letters, seven letters, a digit among them,
        // something after the six letters, and no dot before them.
        for (const char *neighbour : {".QbxGm", ".QbxGmSx", ".Qbx0mS", ".QbxGmS.bak", "QbxGmS"})
            QVERIFY(putfile(path + neighbour, "kept"));
        // The leftover of another mode's record is not this record's to remove.
        QVERIFY(putfile(folder.recordpath("record2.txt.QbxGmS"), "00:00:40:000"));
        // A folder and, below, a link whose names fit the pattern exactly: the name alone is not
        // enough, only a regular file may be removed.
        QVERIFY(QDir().mkpath(path + ".FolDer"));
        problem = FileKinds::makelink(elsewhere.filePath("bashrc"), path + ".LinkEd");
    }
    if (FileKinds::unsupported(problem))
        QSKIP(qPrintable(problem));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Taken before the record is touched and later changed only where a win may change something,
    // so that the comparison at the end covers the whole folder.
    QMap<QString, QByteArray> expected = snapshot(folder.recordpath(""));
    const QMap<QString, QByteArray> outside = snapshot(elsewhere.path());

    const RecordFile record(5, 5);
    // Shared with the thread of within10s, which may still write to the text after a timeout has
    // ended this function. The record is captured by copy for the same reason.
    auto text = std::make_shared<QString>(QStringLiteral("before"));
    const std::optional<bool> read = within10s([record, text] { return record.read(text.get()); });
    // Checked before the value is used: dereferencing an empty optional is undefined.
    QVERIFY2(read, "reading the record did not return");
    QCOMPARE(*read, readable);
    QCOMPARE(*text, readable ? QStringLiteral("00:01:00:000") : QStringLiteral("before"));

    const std::optional<bool> written = within10s([record] { return record.write(QStringLiteral("00:00:01:554")); });
    QVERIFY2(written, "writing the record did not return");
    QCOMPARE(*written, replaced);
    if (replaced) {
        // insert() overwrites the value under an existing name, so "<link>" turns into the time: a
        // link that was merely written through would still show as "<link>". Removing the
        // leftover's name does nothing in the rows that have none.
        expected.insert("record.txt", "00:00:01:554");
        expected.remove("record.txt.QbxGmS");
    }
    QCOMPARE(snapshot(folder.recordpath("")), expected);
    // For the dangling link this also shows that no file called "missing" was created at its
    // target.
    QCOMPARE(snapshot(elsewhere.path()), outside);
}

void TestRecordFile::entryThatIsNoFileIsNeverOpened_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("device node") << "device";
}

// Opening a named pipe would release a writer that waits on it; opening a
// device can do anything. Neither is opened to be read or written as a record.
void TestRecordFile::entryThatIsNoFileIsNeverOpened()
{
    QFETCH(QString, entry);
    GameFolder folder;
    QVERIFY(folder.isValid());
    const QString path = folder.recordpath("record.txt");
    const QString problem = entry == "pipe" ? FileKinds::makepipe(path) : FileKinds::makedevice(path);
    if (FileKinds::unsupported(problem))
        QSKIP(qPrintable(problem));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Set up after the entry is made and before the first read, so it covers just the calls under
    // test.
    const OpenWatch watch(path);
    if (FileKinds::unsupported(watch.problem()))
        QSKIP(qPrintable(watch.problem()));
    QVERIFY2(watch.problem().isEmpty(), qPrintable(watch.problem()));

    const RecordFile record(5, 5);
    auto text = std::make_shared<QString>();
    const std::optional<bool> read = within10s([record, text] { return record.read(text.get()); });
    QVERIFY2(read, "reading the record did not return");
    QVERIFY(!*read);
    // Asked once after the read and again after the write, so a failure tells which of the two
    // opened the entry.
    QVERIFY2(!watch.opened(), "the record was opened to be read");
    const std::optional<bool> written = within10s([record] { return record.write(QStringLiteral("00:00:01:554")); });
    QVERIFY2(written, "writing the record did not return");
    QVERIFY(!*written);
    QVERIFY2(!watch.opened(), "the record was opened to be written");
}

void TestRecordFile::recordHoldsATimeOnlyWhenWellFormed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("time");
    QTest::newRow("as the game writes it") << "00:01:07:250" << true;
    QTest::newRow("shortest") << "00:00:00:000" << true;
    // The upper end of each field at once; the rows for a day, sixty minutes and sixty seconds
    // each go one step beyond in a single field.
    QTest::newRow("longest") << "23:59:59:999" << true;
    // One line end, "\n" or "\r\n", is forgiven after the time, as an editor may add it. A second
    // one or a space is not.
    QTest::newRow("line end added by hand") << "00:01:00:000\n" << true;
    QTest::newRow("line end of Windows") << "00:01:00:000\r\n" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a digit") << "0" << false;
    // The length is right but no character is a digit or colon. The string is built by count
    // because a plain literal would end at its first NUL.
    QTest::newRow("twelve NUL bytes") << QString(12, QChar(0)) << false;
    QTest::newRow("a space before") << " 00:10:00:000" << false;
    QTest::newRow("a space after") << "00:10:00:000 " << false;
    QTest::newRow("two line ends") << "00:01:00:000\n\n" << false;
    QTest::newRow("a digit short") << "00:10:00:00" << false;
    QTest::newRow("a digit more") << "00:10:00:0000" << false;
    QTest::newRow("a day") << "24:00:00:000" << false;
    QTest::newRow("sixty minutes") << "00:60:00:000" << false;
    QTest::newRow("sixty seconds") << "00:00:60:000" << false;
    QTest::newRow("a letter") << "00:0a:00:000" << false;
    QTest::newRow("dots") << "00.01.00.000" << false;
    // QChar::isDigit() accepts these digits too, so a check built on it would take this text for a
    // time; only 0 to 9 count.
    QTest::newRow("digits of another script") << QStringLiteral("٠٠:٠١:٠٠:٠٠٠") << false;
}

void TestRecordFile::recordHoldsATimeOnlyWhenWellFormed()
{
    QFETCH(QString, text);
    QFETCH(bool, time);
    QCOMPARE(RecordFile::holdstime(text), time);
}

// No window is opened here, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
