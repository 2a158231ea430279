// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPair>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtTest>

// One top-level X window as the X server reports it.
struct XWindow
{
    QString id;
    QString title;
    QRect geometry;     // the client area in screen coordinates; there is no frame

    bool isValid() const { return !id.isEmpty(); }
    QPoint at(QPoint client) const { return geometry.topLeft() + client; }
    QPoint centreof(const QRect &client) const { return at(client.center()); }
};

// A private Xvfb server on a display of its own, and the X clients that act on
// it: xdotool for the mouse and the keyboard, ImageMagick's import for
// screenshots. Keeps the latest screenshots for the record of a failure.
class Desktop
{
public:
    static constexpr QSize defaultsize{1280, 1024};

    // At `dpi`, the server's resolution and the desktop's Xft.dpi are both set
    // as a desktop scaled to it sets them; at 0 they are Xvfb's own.
    explicit Desktop(QSize screensize = defaultsize, int dpi = 0);
    ~Desktop();
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    bool isRunning() const { return !name.isEmpty(); }
    QByteArray serverlog();     // what Xvfb wrote to its standard error
    QProcessEnvironment environment() const;    // this process's environment, aimed at this display

    // Runs an X client on this display; true when it ran and exited with 0.
    bool run(const QString &program, const QStringList &arguments, QString *output = nullptr);
    bool xdotool(const QStringList &arguments);

    void click(QPoint at, int button = 1);
    void clickall(const QVector<QPoint> &points);
    void press(QPoint at);
    void moveto(QPoint at);
    void release();
    void keys(const QStringList &keys);
    void focus(const XWindow &window);

    QVector<XWindow> visiblewindows();
    QVector<XWindow> visiblewindows(const QString &title);

    QImage screenshot(const QString &label);
    void savescreenshots(const QString &folder) const;

private:
    static constexpr int kept = 12;     // screenshots

    bool setxftdpi(int dpi);

    QProcess server;
    QString name;
    QVector<QPair<QString, QImage>> recent;
    int taken = 0;
};

// What of the test's own environment goes on to the programs it starts.
QProcessEnvironment testsown();

// Sets Xft.dpi on the X server of the environment's DISPLAY, as desktops do through xrdb.
bool mergexftdpi(const QProcessEnvironment &display, int dpi);

// Ends a process the test started: asked to end, then killed after `msecs`.
void endprocess(QProcess &process, int msecs = 5000);

// Polls the condition until it holds or the time is up, letting events flow in between.
template <typename Condition>
bool waitfor(Condition condition, int timeoutms = 15000)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (condition())
            return true;
        if (timer.elapsed() > timeoutms)
            return false;
        QTest::qWait(20);
    }
}
