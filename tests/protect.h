#pragma once

#include <QString>

// Makes a file or folder unwritable, also for root (who ignores permission
// bits: there the immutable attribute is used). Undone when the guard goes.
class WriteProtection
{
public:
    explicit WriteProtection(const QString &path);
    ~WriteProtection();
    WriteProtection(const WriteProtection &) = delete;
    WriteProtection &operator=(const WriteProtection &) = delete;

    bool isActive() const { return active; }
    QString error() const { return failure; }

private:
    QString path;
    bool asroot;
    bool active = false;
    QString failure;
};
