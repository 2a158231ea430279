// SPDX-License-Identifier: MIT
#include "desktop.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Runs an X server for a test and acts on it through short-lived client processes: xdotool for
// input and window queries, import for pictures, xrdb for the resolution. The display name ties
// them together: the constructor sets it once the server has reported its number, and
// environment() passes it on as DISPLAY. An empty name marks a desktop that did not come up. Calls
// block until the client has finished or toolmsecs have passed.
constexpr int toolmsecs = 15000;

// "Position: 10,20 (screen: 0)" and "Geometry: 1100x900" as xdotool prints them.
QRect parsegeometry(const QString &text)
{
    const QRegularExpressionMatch position = QRegularExpression(QStringLiteral("Position: (-?\\d+),(-?\\d+)")).match(text);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(text);
    // Both lines are needed; the null rectangle makes visiblewindows() drop the window.
    if (!position.hasMatch() || !size.hasMatch())
        return QRect();
    return QRect(position.captured(1).toInt(), position.captured(2).toInt(),
                 size.captured(1).toInt(), size.captured(2).toInt());
}

QString coordinate(int value)
{
    return QString::number(value);
}

}

// Xvfb picks a free display itself and writes its number to the descriptor
// given with -displayfd once it accepts clients, so parallel tests never race
// for a display.
Desktop::Desktop(QSize screensize, int dpi)
{
    QStringList resolution;
    if (dpi > 0)
        resolution << QStringLiteral("-dpi") << QString::number(dpi);
    // With -noreset the server keeps its state when its last client leaves. The tools here connect
    // and go one by one, so a reset between them could drop what xrdb has set.
    server.start(QStringLiteral("Xvfb"), resolution + QStringList{
        QStringLiteral("-displayfd"), QStringLiteral("1"),
        QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screensize.width()).arg(screensize.height()),
        QStringLiteral("-nolisten"), QStringLiteral("tcp"),
        QStringLiteral("-noreset"),
    });
    if (!server.waitForStarted(toolmsecs))
        return;
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    // The number may come in pieces, and only the newline shows that it is whole: "1" could be the
    // start of "12". Short waits let the loop notice a server that has exited.
    while (!output.contains('\n') && timer.elapsed() < toolmsecs && server.state() == QProcess::Running) {
        server.waitForReadyRead(200);
        output += server.readAllStandardOutput();
    }
    bool ok = false;
    // "99\n" becomes ":99"; empty output does not convert, so the name stays empty and isRunning()
    // is false.
    const int number = output.trimmed().toInt(&ok);
    if (ok)
        name = QStringLiteral(":%1").arg(number);
    // Comes after the name is set, because setxftdpi() finds the server through environment(). A
    // failed merge clears the name again, so the desktop counts as not running although the
    // process lives on until the destructor.
    if (isRunning() && dpi > 0 && !setxftdpi(dpi))
        name.clear();
}

bool Desktop::setxftdpi(int dpi)
{
    return mergexftdpi(environment(), dpi);
}

bool mergexftdpi(const QProcessEnvironment &display, int dpi)
{
    QProcess xrdb;
    xrdb.setProcessEnvironment(display);
    // -merge leaves other resources in place, and -nocpp takes the input as it is, without a C
    // preprocessor.
    xrdb.start(QStringLiteral("xrdb"), {QStringLiteral("-nocpp"), QStringLiteral("-merge")});
    if (!xrdb.waitForStarted(toolmsecs))
        return false;
    xrdb.write(QStringLiteral("Xft.dpi:\t%1\n").arg(dpi).toLatin1());
    // xrdb reads to the end of its input; with the channel left open it would wait for more and
    // run into the timeout.
    xrdb.closeWriteChannel();
    if (!xrdb.waitForFinished(toolmsecs)) {
        xrdb.kill();
        xrdb.waitForFinished();
        return false;
    }
    return xrdb.exitStatus() == QProcess::NormalExit && xrdb.exitCode() == 0;
}

void endprocess(QProcess &process, int msecs)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // terminate() sends SIGTERM, which a program can answer by cleaning up, as Xvfb does with its
    // lock file and socket. kill() gives it no such chance and so comes second.
    process.terminate();
    if (!process.waitForFinished(msecs)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Ends the server while it can still go in an orderly way; the destructor of QProcess would kill
// it outright.
Desktop::~Desktop()
{
    endprocess(server);
}

// Reading empties the buffer, so a second call returns only what was written since the first.
QByteArray Desktop::serverlog()
{
    return server.readAllStandardError();
}

// Builds on testsown() rather than the whole system environment, so that the DISPLAY or Qt
// settings of whoever runs the tests do not reach the clients. The xcb platform keeps Qt programs
// on this X server.
QProcessEnvironment Desktop::environment() const
{
    QProcessEnvironment environment = testsown();
    environment.insert(QStringLiteral("DISPLAY"), name);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

QProcessEnvironment testsown()
{
    // Of the test's own environment, which CTest gives it, only the path, the
    // home, the locale, the time zone, the bus and the sound server that the
    // test runs with (withsoundserver) go on.
    const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment environment;
    for (const char *name : {"PATH", "HOME", "LC_ALL", "TZ", "DBUS_SESSION_BUS_ADDRESS",
                             "PULSE_SERVER", "PULSE_CLIENTCONFIG", "PULSE_COOKIE", "JACK_NO_START_SERVER"}) {
        const QString variable = QString::fromLatin1(name);
        // An unset variable stays unset instead of going on as an empty one.
        if (own.contains(variable))
            environment.insert(variable, own.value(variable));
    }
    return environment;
}

// A program that cannot be started ends in the timeout branch too, since waitForFinished() then
// returns false. In that branch `output` is left untouched; after a non-zero exit it still
// receives what was printed.
bool Desktop::run(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(toolmsecs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool Desktop::xdotool(const QStringList &arguments)
{
    return run(QStringLiteral("xdotool"), arguments);
}

void Desktop::click(QPoint at, int button)
{
    xdotool({QStringLiteral("mousemove"), coordinate(at.x()), coordinate(at.y()), QStringLiteral("click"), coordinate(button)});
}

// One xdotool process does all the clicks, in the order of the points, without a process start
// between them: (10,20) and (30,40) become "mousemove 10 20 click 1 mousemove 30 40 click 1".
void Desktop::clickall(const QVector<QPoint> &points)
{
    QStringList arguments;
    for (const QPoint &at : points)
        arguments << QStringLiteral("mousemove") << coordinate(at.x()) << coordinate(at.y()) << QStringLiteral("click") << QStringLiteral("1");
    if (!arguments.isEmpty())
        xdotool(arguments);
}

// The button stays down until release(), so moveto() calls in between make a drag.
void Desktop::press(QPoint at)
{
    xdotool({QStringLiteral("mousemove"), coordinate(at.x()), coordinate(at.y()), QStringLiteral("mousedown"), QStringLiteral("1")});
}

void Desktop::moveto(QPoint at)
{
    xdotool({QStringLiteral("mousemove"), coordinate(at.x()), coordinate(at.y())});
}

void Desktop::release()
{
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void Desktop::keys(const QStringList &keys)
{
    xdotool(QStringList{QStringLiteral("key")} + keys);
}

void Desktop::focus(const XWindow &window)
{
    xdotool({QStringLiteral("windowfocus"), window.id});
}

QVector<XWindow> Desktop::visiblewindows()
{
    QVector<XWindow> windows;
    QString ids;
    // The pattern "." matches any class name that is not empty. The result is not checked: when
    // nothing is found, ids is empty and the loop skips its single empty piece.
    run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), QStringLiteral(".")}, &ids);
    for (const QString &id : ids.split(QLatin1Char('\n'))) {
        if (id.isEmpty())
            continue;
        QString answer;
        // The name is asked for before the geometry, so the title is the first line of the answer,
        // which section() takes below.
        const bool answered = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id, QStringLiteral("getwindowgeometry"), id}, &answer);
        const QRect geometry = parsegeometry(answer);
        if (!answered || !geometry.isValid())
            continue;   // gone between the search and the question
        windows.append({id, answer.section(QLatin1Char('\n'), 0, 0), geometry});
    }
    return windows;
}

QVector<XWindow> Desktop::visiblewindows(const QString &title)
{
    QVector<XWindow> windows;
    for (const XWindow &window : visiblewindows())
        if (window.title == title)
            windows.append(window);
    return windows;
}

// A failed capture gives a null image, which is returned and also takes a number and a place in
// `recent`. The numbers go on rising after old pictures are dropped: the 13th picture, labelled
// "menu", is "013-menu" and pushes out the first.
QImage Desktop::screenshot(const QString &label)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("/usr/bin/import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("ppm:-")});
    QImage image;
    if (process.waitForFinished(toolmsecs) && process.exitCode() == 0)
        image.loadFromData(process.readAllStandardOutput(), "PPM");
    // One pixel format for every picture, whatever the PPM loader chose.
    image = image.convertToFormat(QImage::Format_RGB32);
    recent.append({QStringLiteral("%1-%2").arg(++taken, 3, 10, QLatin1Char('0')).arg(label), image});
    if (recent.size() > kept)
        recent.removeFirst();
    return image;
}

void Desktop::savescreenshots(const QString &folder) const
{
    QDir().mkpath(folder);
    // save() fails for a null image, so a failed capture shows as a gap in the numbers.
    for (const auto &shot : recent)
        shot.second.save(QDir(folder).filePath(shot.first + QStringLiteral(".png")));
}
