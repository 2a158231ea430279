// SPDX-License-Identifier: MIT
#include "wineprefix.h"

#include "desktop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

// A fresh prefix takes Wine a while to set up, and Wine is slow on a loaded machine.
constexpr int winemsecs = 120000;

// On a timeout the process is killed and waited for, so that none is left running when the
// caller's QProcess goes out of scope. A program that could not be started also gives false.
bool finished(QProcess &process)
{
    if (!process.waitForFinished(winemsecs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A value as a .reg file writes it: "text" with \\ and \" escaped, or dword:hhhhhhhh.
QString regvalue(const QString &written)
{
    // Numbers come out in decimal: "dword:0000001f" gives "31". Other values lose their outer
    // quotes and their escapes.
    if (written.startsWith(QLatin1String("dword:")))
        return QString::number(written.mid(6).toUInt(nullptr, 16));
    QString text = written.mid(1, written.size() - 2);
    text.replace(QLatin1String("\\\""), QLatin1String("\""));
    text.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return text;
}

}

WinePrefix::WinePrefix(const Desktop &desktop)
    : desktop(desktop)
{
    // HOME points to this folder, so it is made before any Wine program starts; the prefix folder
    // itself is left to wineboot.
    QDir(root.path()).mkpath(QStringLiteral("home"));
}

// This body runs before the member root is destroyed, so the prefix's processes are stopped before
// their folder is removed.
WinePrefix::~WinePrefix()
{
    QProcess server;
    server.setProcessEnvironment(environment());
    server.start(QStringLiteral("wineserver"), {QStringLiteral("--kill")});
    server.waitForFinished(winemsecs);
}

QString WinePrefix::folder() const
{
    return QDir(root.path()).filePath(QStringLiteral("prefix"));
}

QProcessEnvironment WinePrefix::environment() const
{
    QProcessEnvironment environment = desktop.environment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("WINEPREFIX"), folder());
    environment.insert(QStringLiteral("HOME"), QDir(root.path()).filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // Wine speaks, and names files and reads command lines, in the language
    // and the encoding of the Unix locale: one that holds Chinese names,
    // whatever the caller's.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // No Mono and Gecko set-up dialogs, and no menu entries in the home folder for Start-menu shortcuts.
    environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml,winemenubuilder.exe=d"));
    environment.insert(added);
    return environment;
}

void WinePrefix::addvariables(const QProcessEnvironment &variables)
{
    added.insert(variables);
}

bool WinePrefix::create()
{
    // wineboot can return while processes it started are still at work, so the prefix is given
    // time to fall idle. The Windows folder is then checked as proof that drive C: was really set
    // up.
    return run({QStringLiteral("wineboot"), QStringLiteral("--init")}) && waitidle()
           && QDir(unixpath(QStringLiteral("C:\\windows"))).exists();
}

bool WinePrefix::run(const QStringList &commandline, QString *output)
{
    QByteArray bytes;
    const bool ran = run(commandline, &bytes);
    if (output)
        *output = QString::fromLocal8Bit(bytes);
    return ran;
}

bool WinePrefix::run(const QStringList &commandline, QByteArray *output)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("wine"), commandline);
    const bool ran = finished(process);
    if (output)
        *output = process.readAllStandardOutput();
    return ran;
}

bool WinePrefix::waitidle()
{
    QProcess server;
    server.setProcessEnvironment(environment());
    server.start(QStringLiteral("wineserver"), {QStringLiteral("--wait")});
    return finished(server);
}

// Wine finds each drive through a link named after it in dosdevices.
QString WinePrefix::unixpath(const QString &windowspath) const
{
    QString path = windowspath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The links have lower-case names and Linux tells case apart: "C:\windows" becomes
    // "dosdevices/c:/windows" inside the prefix. The rest of the path keeps its case.
    if (path.size() >= 2 && path[1] == QLatin1Char(':'))
        path = path.left(2).toLower() + path.mid(2);
    return QDir(folder()).filePath(QStringLiteral("dosdevices/") + path);
}

// The Windows command interpreter expands the name, so the answer is what a program in this prefix
// would get. Trimming removes the line end and any outer spaces.
QString WinePrefix::variable(const QString &name)
{
    QString output;
    if (!run({QStringLiteral("cmd"), QStringLiteral("/c"), QStringLiteral("echo"), QLatin1Char('%') + name + QLatin1Char('%')}, &output))
        return QString();
    return output.trimmed();
}

// reg export writes the key as a .reg file in UTF-16: a line "[key]" for it
// and for each key beneath it, then one "name"=value a line.
QString WinePrefix::exportkey(const QString &key)
{
    const QString exported = QDir(root.path()).filePath(QStringLiteral("exported.reg"));
    QFile::remove(exported);
    QString unused;
    if (!run({QStringLiteral("reg"), QStringLiteral("export"), key, QStringLiteral("Z:") + exported, QStringLiteral("/y")}, &unused))
        return QString();
    QFile file(exported);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    return QString::fromUtf16(reinterpret_cast<const ushort *>(bytes.constData()), bytes.size() / 2);
}

QMap<QString, QString> WinePrefix::registrykey(const QString &key)
{
    QMap<QString, QString> values;
    const QString text = exportkey(key);
    static const QRegularExpression line(QStringLiteral("^\"((?:[^\"\\\\]|\\\\.)*)\"=(\"(?:[^\"\\\\]|\\\\.)*\"|dword:[0-9a-f]{8})\\r?$"),
                                         QRegularExpression::MultilineOption);
    for (QRegularExpressionMatchIterator found = line.globalMatch(text); found.hasNext();) {
        const QRegularExpressionMatch value = found.next();
        values.insert(value.captured(1), regvalue(value.captured(2)));
    }
    return values;
}

// The export names HKCU and HKLM in full; the names returned keep the key's own spelling.
QStringList WinePrefix::registrysubkeys(const QString &key)
{
    QStringList subkeys;
    static const QRegularExpression header(QStringLiteral("^\\[[^\\\\\\]]+\\\\([^\\]]+)\\]\\r?$"), QRegularExpression::MultilineOption);
    const QString beneath = key.mid(key.indexOf(QLatin1Char('\\')) + 1) + QLatin1Char('\\');
    for (QRegularExpressionMatchIterator found = header.globalMatch(exportkey(key)); found.hasNext();) {
        const QString path = found.next().captured(1);
        if (path.startsWith(beneath, Qt::CaseInsensitive) && !path.mid(beneath.size()).contains(QLatin1Char('\\')))
            subkeys.append(key + QLatin1Char('\\') + path.mid(beneath.size()));
    }
    return subkeys;
}
