// SPDX-License-Identifier: MIT
#include "layout.h"
#include "sessiontest.h"

#include <QRegularExpression>
#include <QtTest>

class TestStartup : public SessionTest
{
    Q_OBJECT

private slots:
    void opensOneFixedSizeWindow();
    void firstTraceLineIsTheUnusedHint();
    void withoutADisplayTheGameSaysSoAndEnds_data();
    void withoutADisplayTheGameSaysSoAndEnds();
    void qtsOwnOptionsNameTheDisplayOrThePlatform_data();
    void qtsOwnOptionsNameTheDisplayOrThePlatform();
};

namespace {

// The environment of a terminal: a home and a runtime folder in `folder`, and
// `display` as DISPLAY (none where it is null).
QProcessEnvironment terminal(const QTemporaryDir &folder, const QString &display)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    if (!display.isNull())
        environment.insert(QStringLiteral("DISPLAY"), display);
    return environment;
}

}

void TestStartup::opensOneFixedSizeWindow()
{
    const QVector<XWindow> windows = session->desktop.visiblewindows();
    QCOMPARE(windows.size(), 1);
    const XWindow main = windows.first();
    QCOMPARE(main.title, Layout::gametitle);
    QCOMPARE(main.geometry.size(), Layout::windowsize);

    QString hints;
    QVERIFY(session->desktop.run(QStringLiteral("xprop"), {QStringLiteral("-id"), main.id, QStringLiteral("WM_NORMAL_HINTS")}, &hints));
    const auto sizehint = [&hints](const QString &kind) {
        const QRegularExpressionMatch match = QRegularExpression(kind + QStringLiteral(" size: (\\d+) by (\\d+)")).match(hints);
        return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    };
    QCOMPARE(sizehint(QStringLiteral("minimum")), Layout::windowsize);
    QCOMPARE(sizehint(QStringLiteral("maximum")), Layout::windowsize);
}

void TestStartup::firstTraceLineIsTheUnusedHint()
{
    QVERIFY(waitfor([this] { return !session->game.tracelines().isEmpty(); }));
    QCOMPARE(session->game.tracelines().first(), QStringLiteral("false"));
}

void TestStartup::withoutADisplayTheGameSaysSoAndEnds_data()
{
    QTest::addColumn<QString>("display");   // null: DISPLAY not set
    QTest::newRow("DISPLAY not set") << QString();
    QTest::newRow("DISPLAY empty") << QString("");
    QTest::newRow("DISPLAY no display name") << QString("not a display");
}

// As from a terminal without a display: the game's own X server is not named.
void TestStartup::withoutADisplayTheGameSaysSoAndEnds()
{
    QFETCH(QString, display);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess game;
    game.setProcessEnvironment(terminal(folder, display));
    game.setWorkingDirectory(folder.path());
    game.start(QStringLiteral(E2E_GAME), QStringList());
    QVERIFY2(game.waitForFinished(15000), "the game goes on without a display");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 1);
    const QStringList said = QString::fromUtf8(game.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(QStringLiteral("tessarine: ")) && said.first().contains(QStringLiteral("display")), qPrintable(said.first()));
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
    arguments.replaceInStrings(QStringLiteral(":display"), session->desktop.environment().value(QStringLiteral("DISPLAY")));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess game;
    game.setProcessEnvironment(terminal(folder, QString()));
    game.setWorkingDirectory(folder.path());
    game.start(QStringLiteral(E2E_GAME), arguments);
    QByteArray said;
    const bool ended = !waitfor([&] {
        said += game.readAllStandardError();
        return game.state() == QProcess::NotRunning || said.split('\n').contains("false");
    }) || game.state() == QProcess::NotRunning;
    game.kill();
    game.waitForFinished();
    QVERIFY2(!ended, qPrintable(QStringLiteral("the game with %1 did not come up; it said:\n").arg(arguments.join(' ')) + QString::fromUtf8(said)));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_e2e_startup.moc"
