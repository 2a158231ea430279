// SPDX-License-Identifier: MIT
#include "shelllink.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>

namespace {

// lnkinfo (20181227, Debian 12's) prints 0 for the show command whatever the
// shortcut holds, so it is read where the fixed header keeps it: the 32-bit
// little-endian number at 0x3c.
int showcommandof(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(0x3c))
        return 0;
    const QByteArray bytes = file.read(4);
    return bytes.size() == 4 ? qFromLittleEndian<qint32>(bytes.constData()) : 0;
}

}

ShellLink ShellLink::read(const QString &path)
{
    QProcess lnkinfo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    lnkinfo.setProcessEnvironment(environment);
    lnkinfo.start(QStringLiteral(WINE_LNKINFO), {path});
    if (!lnkinfo.waitForFinished(30000) || lnkinfo.exitStatus() != QProcess::NormalExit || lnkinfo.exitCode() != 0)
        return ShellLink();
    // One value a line: "\tLocal path\t\t\t: C:\...".
    QMap<QString, QString> values;
    const QRegularExpression field(QStringLiteral("^\\t([^\\t]+)\\t+: (.*)$"), QRegularExpression::MultilineOption);
    auto lines = field.globalMatch(QString::fromUtf8(lnkinfo.readAllStandardOutput()));
    while (lines.hasNext()) {
        const QRegularExpressionMatch line = lines.next();
        values.insert(line.captured(1), line.captured(2));
    }
    ShellLink link;
    link.target = values.value(QStringLiteral("Local path"));
    link.workingfolder = values.value(QStringLiteral("Working directory"));
    link.arguments = values.value(QStringLiteral("Command line arguments"));
    link.description = values.value(QStringLiteral("Description"));
    link.icon = values.value(QStringLiteral("Icon location"));
    link.iconindex = values.value(QStringLiteral("Icon index")).toInt();
    link.showcommand = showcommandof(path);
    return link;
}
