// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTemporaryDir>

// The zip package unpacked into a temporary folder, removed when it goes.
class UnpackedZip
{
public:
    bool unpack();              // false when the zip cannot be unpacked
    QString folder() const;     // the program folder the zip holds

private:
    QTemporaryDir unpacked;
};
