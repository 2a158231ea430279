// SPDX-License-Identifier: MIT
#include "layout.h"
#include "sessiontest.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

namespace {

// A terminal's environment without a display, its home and runtime folder `folder`.
QProcessEnvironment terminal(const QString &folder)
{
    // Starts out empty, so nothing of the test's own environment reaches the game: a DISPLAY,
    // WAYLAND_DISPLAY or QT_QPA_PLATFORM set where the tests run cannot decide a row.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return environment;
}

}

// Two kinds of test share this class. The window and trace tests look at the game that the
// inherited session already runs; the others start the game again as a plain QProcess in the bare
// environment of terminal(), with a temporary folder of its own for each row.
class TestStartup : public SessionTest
{
    Q_OBJECT

private slots:
    void opensOneFixedSizeWindow();
    void firstTraceLineIsTheUnusedHint();
    void withoutADisplayTheGameSaysSoAndEnds_data();
    void withoutADisplayTheGameSaysSoAndEnds();
    void helpAndVersionAreAnsweredWithoutAWindow_data();
    void helpAndVersionAreAnsweredWithoutAWindow();
    void qtsOwnOptionsNameTheDisplayOrThePlatform_data();
    void qtsOwnOptionsNameTheDisplayOrThePlatform();
};

void TestStartup::opensOneFixedSizeWindow()
{
    const QVector<XWindow> windows = session->desktop.visiblewindows();
    QCOMPARE(windows.size(), 1);
    const XWindow main = windows.first();
    QCOMPARE(main.title, Layout::gametitle);
    QCOMPARE(main.geometry.size(), GameLook::windowsize);

    QString hints;
    QVERIFY(session->desktop.run(QStringLiteral("xprop"), {QStringLiteral("-id"), main.id, QStringLiteral("WM_NORMAL_HINTS")}, &hints));
    // Picks one size out of xprop's text: "minimum size: 1100 by 900" gives QSize(1100, 900).
    // Without a match the result is an invalid QSize, which equals no window size, so a missing
    // hint fails the comparison.
    const auto sizehint = [&hints](const QString &kind) {
        const QRegularExpressionMatch match = QRegularExpression(kind + QStringLiteral(" size: (\\d+) by (\\d+)")).match(hints);
        return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    };
    // Equal minimum and maximum sizes are how an X client tells the window manager that its window
    // cannot be resized.
    QCOMPARE(sizehint(QStringLiteral("minimum")), GameLook::windowsize);
    QCOMPARE(sizehint(QStringLiteral("maximum")), GameLook::windowsize);
}

void TestStartup::firstTraceLineIsTheUnusedHint()
{
    // The trace comes from another process and may lag behind its window; first() must not be
    // called on a list that is still empty.
    QVERIFY(waitfor([this] { return !session->game.tracelines().isEmpty(); }));
    QCOMPARE(session->game.tracelines().first(), QStringLiteral("false"));
}

void TestStartup::withoutADisplayTheGameSaysSoAndEnds_data()
{
    QTest::addColumn<QString>("display");   // null: DISPLAY not set
    QTest::addColumn<QString>("session");   // XDG_SESSION_TYPE; null: not set
    QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM; null: not set
    QTest::addColumn<QStringList>("named"); // what the line names as missing
    const QStringList xserver{QStringLiteral("X server")};
    const QStringList both{QStringLiteral("Wayland compositor"), QStringLiteral("X server")};
    QTest::newRow("DISPLAY not set") << QString() << QString() << QString() << xserver;
    // QString("") is empty but not null, so this row sets DISPLAY to nothing, where QString() in
    // the row above leaves it out altogether.
    QTest::newRow("DISPLAY empty") << QString("") << QString() << QString() << xserver;
    QTest::newRow("DISPLAY no display name") << QString("not a display") << QString() << QString() << xserver;
    QTest::newRow("X11 session") << QString() << QString("x11") << QString() << xserver;
    QTest::newRow("Wayland session") << QString() << QString("wayland") << QString() << both;
    QTest::newRow("Wayland session, DISPLAY no display name") << QString("not a display") << QString("wayland") << QString() << both;
    QTest::newRow("Qt told Wayland") << QString() << QString() << QString("wayland") << QStringList{QStringLiteral("Wayland compositor")};
}

// As from a terminal without a display: the game's own X server is not named,
// and no Wayland compositor answers in the game's runtime folder.
void TestStartup::withoutADisplayTheGameSaysSoAndEnds()
{
    QFETCH(QString, display);
    // Within this function the fetched string hides the inherited session, so the running game and
    // its desktop are not reached by that name here.
    QFETCH(QString, session);
    QFETCH(QString, platform);
    QFETCH(QStringList, named);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcessEnvironment environment = terminal(folder.path());
    if (!display.isNull())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!session.isNull())
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), session);
    if (!platform.isNull())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Declared after the folder and so destroyed before it: when a check returns early, QProcess
    // kills a game still running before its home is removed.
    QProcess game;
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(folder.path());
    game.start(QStringLiteral(E2E_GAME), QStringList());
    QVERIFY2(game.waitForFinished(15000), "the game goes on without a display");
    // Qt aborts the process when it cannot load a platform plugin, which would count as a crash
    // here; the game has to end by itself with status 1.
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 1);
    // Trimming drops the last newline, which would otherwise add an empty second entry. Silence
    // also splits into one entry, an empty one, and is caught by the prefix check below.
    const QStringList said = QString::fromUtf8(game.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(QStringLiteral("tessarine: ")), qPrintable(said.first()));
    for (const QString &missing : named)
        QVERIFY2(said.first().contains(QStringLiteral("needs ")) && said.first().contains(missing), qPrintable(said.first()));
}

void TestStartup::helpAndVersionAreAnsweredWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("first");     // the first line of what it writes
    QTest::addColumn<QString>("holds");     // a line among the others
    QTest::newRow("--version") << QStringList{"--version"} << "tessarine " E2E_VERSION << "";
    QTest::newRow("--help") << QStringList{"--help"} << "Usage: tessarine [Qt option]..." << "  F10 ";
    // The option's value "xcb" has to be passed over to reach --help, and the answer must come
    // before Qt tries that platform, which has no display here.
    QTest::newRow("--help after a Qt option") << QStringList{"-platform", "xcb", "--help"} << "Usage: tessarine [Qt option]..." << "  --version ";
    // Help wins although --version comes first.
    QTest::newRow("--help and --version") << QStringList{"--version", "--help"} << "Usage: tessarine [Qt option]..." << "Keys:";
}

// As GNU programs answer them, on standard output with status 0, and before
// the game looks for a display: none is named here.
void TestStartup::helpAndVersionAreAnsweredWithoutAWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, first);
    QFETCH(QString, holds);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QProcessEnvironment environment = terminal(folder.path());
    QProcess game;
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(folder.path());
    game.start(QStringLiteral(E2E_GAME), arguments);
    QVERIFY2(game.waitForFinished(15000), "the game goes on");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    // Checked ahead of the exit code, so that a failing row prints what the game complained about
    // and not just a number.
    const QByteArray errors = game.readAllStandardError();
    QVERIFY2(errors.isEmpty(), errors.constData());
    QCOMPARE(game.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(game.readAllStandardOutput()).split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), first);
    // The first line is compared whole, but this one only by its beginning, so the wording after a
    // key or option may change freely.
    QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.startsWith(holds); }), qPrintable(lines.join('\n')));
    // Home, runtime folder and working directory are all this one folder, so a visible entry left
    // in any of them fails the row.
    QVERIFY(QDir(folder.path()).isEmpty());
}

void TestStartup::qtsOwnOptionsNameTheDisplayOrThePlatform_data()
{
    QTest::addColumn<QStringList>("arguments");     // ":display" stands for the test's own
    QTest::newRow("-display") << QStringList{"-display", ":display"};
    QTest::newRow("--display") << QStringList{"--display", ":display"};
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"};
    QTest::newRow("--platform offscreen") << QStringList{"--platform", "offscreen"};
}

// From a terminal without a display, Qt's own options, in either of the forms
// Qt reads, tell where the game shows its windows: it comes up there, and
// writes its first trace line.
void TestStartup::qtsOwnOptionsNameTheDisplayOrThePlatform()
{
    QFETCH(QStringList, arguments);
    // Only the argument ":display" holds the text with its colon; "-display" and "--display" stay
    // as they are, and so do the offscreen rows.
    arguments.replaceInStrings(QStringLiteral(":display"), session->desktop.environment().value(QStringLiteral("DISPLAY")));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess game;
    game.setProcessEnvironment(terminal(folder.path()));
    game.setWorkingDirectory(folder.path());
    game.start(QStringLiteral(E2E_GAME), arguments);
    QByteArray said;
    // True in two cases: the wait ran out without the trace line, or it stopped early because the
    // process was gone. The state is therefore asked again after a successful wait, and before the
    // kill below, which would make every game look ended.
    const bool ended = !waitfor([&] {
        // Each read empties the channel, so the pieces are gathered: "fal" and then "se\n" make
        // the line only once joined.
        said += game.readAllStandardError();
        return game.state() == QProcess::NotRunning || said.split('\n').contains("false");
    }) || game.state() == QProcess::NotRunning;
    // A game that came up would run on. It is stopped before the check, which returns on failure,
    // and waited for so that it is gone before its folder is.
    game.kill();
    game.waitForFinished();
    QVERIFY2(!ended, qPrintable(QStringLiteral("the game with %1 did not come up; it said:\n").arg(arguments.join(' ')) + QString::fromUtf8(said)));
}

// Needs no display for the test program itself; the windows belong to the game's processes.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_e2e_startup.moc"
