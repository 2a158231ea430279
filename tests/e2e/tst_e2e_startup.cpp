// SPDX-License-Identifier: MIT
#include "layout.h"
#include "sessiontest.h"

#include <QRegularExpression>
#include <QtTest>

// Checks what the game shows before any input: a single window that cannot be resized, and the
// first line of its trace. Both tests only read from the session inherited from SessionTest.
class TestStartup : public SessionTest
{
    Q_OBJECT

private slots:
    void opensOneFixedSizeWindow();
    void firstTraceLineIsTheUnusedHint();
};

void TestStartup::opensOneFixedSizeWindow()
{
    const QVector<XWindow> windows = session->desktop.visiblewindows();
    QCOMPARE(windows.size(), 1);
    const XWindow main = windows.first();
    QCOMPARE(main.title, Layout::gametitle);
    QCOMPARE(main.geometry.size(), Layout::windowsize);

    QString hints;
    QVERIFY(session->desktop.run(QStringLiteral("xprop"), {QStringLiteral("-id"), main.id, QStringLiteral("WM_NORMAL_HINTS")}, &hints));
    // Reads a size from xprop's text, such as "minimum size: 1100 by 900"; without a match the
    // QSize is invalid, so the comparisons below fail.
    const auto sizehint = [&hints](const QString &kind) {
        const QRegularExpressionMatch match = QRegularExpression(kind + QStringLiteral(" size: (\\d+) by (\\d+)")).match(hints);
        return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    };
    QCOMPARE(sizehint(QStringLiteral("minimum")), Layout::windowsize);
    QCOMPARE(sizehint(QStringLiteral("maximum")), Layout::windowsize);
}

void TestStartup::firstTraceLineIsTheUnusedHint()
{
    // The trace may arrive after the window, and first() must not be called on an empty list.
    QVERIFY(waitfor([this] { return !session->game.tracelines().isEmpty(); }));
    QCOMPARE(session->game.tracelines().first(), QStringLiteral("false"));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_e2e_startup.moc"
