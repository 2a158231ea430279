// SPDX-License-Identifier: MIT
// Stores one win's time as the game does when a game is won, from the folder
// it is started in, and says whether the time beat the record:
//   recordwinner <size> <clicks> <time>
#include "recordfile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: recordwinner <size> <clicks> <time>\n");
        return 2;
    }
    const RecordFile record(arguments[1].toInt(), arguments[2].toInt());
    const RecordFile::Comparison win = record.storeifbetter(arguments[3]);
    std::printf("%s\n", win.beaten ? "beaten" : "kept");
    return 0;
}
