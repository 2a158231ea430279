// SPDX-License-Identifier: MIT
#include "unpackedzip.h"

#include <QDir>
#include <QProcess>

bool UnpackedZip::unpack()
{
    QProcess unzip;
    unzip.setWorkingDirectory(unpacked.path());
    // CMake's tar command reads zip archives too, so no separate unzip program is needed. The
    // result also depends on the temporary folder having been made.
    unzip.start(QStringLiteral(WINE_CMAKE), {QStringLiteral("-E"), QStringLiteral("tar"), QStringLiteral("xf"), QStringLiteral(WINE_ZIP)});
    return unpacked.isValid() && unzip.waitForFinished(60000) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
}

QString UnpackedZip::folder() const
{
    return QDir(unpacked.path()).filePath(QStringLiteral("tessarine-" WINE_VERSION "-win64"));
}
