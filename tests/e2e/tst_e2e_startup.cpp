// SPDX-License-Identifier: MIT
#include "layout.h"
#include "session.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOneFixedSizeWindow();
    void firstTraceLineIsTheUnusedHint();

private:
    std::unique_ptr<Session> session;
};

void TestStartup::init()
{
    session = std::make_unique<Session>();
    QVERIFY2(session->start(), "the game did not show its window on its own X server");
}

void TestStartup::cleanup()
{
    session->finish();
    session.reset();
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

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_e2e_startup.moc"
