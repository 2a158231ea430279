// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "musicdriver.h"
#include "musictracks.h"
#include "programfolder.h"
#include "startscreen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Lies beside the game in the build tree, which is laid out as the install:
// the shipped tracks, named relative to the program's folder, lie in the
// music folder TESSARINE_MUSIC_FROM_PROGRAM leads to.
class TestProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void relativePathsLieBeneathTheProgramFolder_data();
    void relativePathsLieBeneathTheProgramFolder();
    void absolutePathsStayAsGiven_data();
    void absolutePathsStayAsGiven();
    void tracksAreFoundBesideTheProgramFromAnyWorkingDirectory();
};

void TestProgramFolder::initTestCase()
{
    ExpectedMessages::failonothers();
}

void TestProgramFolder::relativePathsLieBeneathTheProgramFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("programfolder");  // beneath the temporary folder
    QTest::addColumn<QString>("file");           // where the path must lead, beneath it too
    QTest::newRow("music beside the program") << "music/01.mp3" << "Tessarine" << "Tessarine/music/01.mp3";
    // From usr/libexec/tessarine the two ".." steps climb to usr, and share/tessarine/music/02.mp3
    // goes down from there.
    QTest::newRow("installed data folder") << "../../share/tessarine/music/02.mp3" << "usr/libexec/tessarine"
                                           << "usr/share/tessarine/music/02.mp3";
    QTest::newRow("untidy path") << "./music//../music/03.mp3" << "game" << "game/music/03.mp3";
    QTest::newRow("name with space and Chinese") << "音乐/04 .mp3" << "游戏" << "游戏/音乐/04 .mp3";
}

void TestProgramFolder::relativePathsLieBeneathTheProgramFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, programfolder);
    QFETCH(QString, file);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = root.filePath(programfolder);
    const QString target = root.filePath(file);
    QVERIFY(QDir().mkpath(program));
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    QFile written(target);
    QVERIFY(written.open(QIODevice::WriteOnly));
    // The content is the file's own relative path, so reading it back below tells which file was
    // reached.
    QVERIFY(written.write(file.toUtf8()) > 0);
    written.close();

    const QString found = inprogramfolder(path, program);
    // The paths are compared as text, which asks for more than reaching the same file: for the
    // untidy row the result must already read game/music/03.mp3, with no "./", "//" or ".." left
    // in it.
    QCOMPARE(found, target);
    QVERIFY(QFileInfo(found).isAbsolute());
    QFile read(found);
    QVERIFY2(read.open(QIODevice::ReadOnly), qPrintable(found));
    QCOMPARE(read.readAll(), file.toUtf8());
}

void TestProgramFolder::absolutePathsStayAsGiven_data()
{
    QTest::addColumn<QString>("path");
    const QString temporary = QDir::tempPath();
    QTest::newRow("plain") << temporary + "/tracks/01.mp3";
    // Unlike a relative path, an absolute one is not tidied: the doubled slashes and the ".." must
    // come back character for character.
    QTest::newRow("doubled slashes and a step back") << temporary + "//tracks/../other//02.mp3";
    QTest::newRow("the root folder") << QDir::rootPath() + "03.mp3";
}

void TestProgramFolder::absolutePathsStayAsGiven()
{
    QFETCH(QString, path);
    QVERIFY(QFileInfo(path).isAbsolute());
    // Neither the default folder nor one named by the caller may influence an absolute path. The
    // folder in the second call is only text here; nothing is created in it.
    QCOMPARE(inprogramfolder(path), path);
    QCOMPARE(inprogramfolder(path, QStringLiteral("/somewhere/else")), path);
}

void TestProgramFolder::tracksAreFoundBesideTheProgramFromAnyWorkingDirectory()
{
    const QString musicfromprogram = QStringLiteral(TESSARINE_MUSIC_FROM_PROGRAM);
    if (musicfromprogram.isEmpty())
        QSKIP("the configured tracks are played where they are");
    StartScreen screen;
    QVERIFY(screen.folder.isValid());
    // Were the two folders the same, a track looked up from the working directory would pass as
    // well, and the test would prove nothing.
    QVERIFY(QDir::currentPath() != QCoreApplication::applicationDirPath());
    const QDir musicfolder(QDir(QCoreApplication::applicationDirPath()).filePath(musicfromprogram));
    // QCOMPARE leaves the test when it fails, so the loop's at(index) stays within the list.
    QCOMPARE(musictracks().size(), 6);
    for (int index = 0; index < 6; ++index) {
        const QString track = musictracks().at(index);
        // Index 0 gives 01.mp3 and index 5 gives 06.mp3. cleanPath takes out ".." steps that the
        // configured folder may contain, because the comparison is between strings.
        QCOMPARE(track, QDir::cleanPath(musicfolder.filePath(QStringLiteral("0%1.mp3").arg(index + 1))));
        QVERIFY2(QFileInfo(track).isFile(), qPrintable(track));
    }
    MusicDriver music(screen.window);
    QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
    QTRY_VERIFY(music.player());
    QCOMPARE(music.track(), musictracks().at(0));
    QTRY_VERIFY_WITH_TIMEOUT(music.playsfrom(200), 10000);
}

// This main creates an application with GUI support, which the window and its exposure above need.
QTEST_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
