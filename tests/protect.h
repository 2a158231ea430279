#pragma once

#include <QString>

// Makes a file or folder unwritable, also for root on Linux (who ignores
// permission bits: there the immutable attribute is used). Undone when the
// guard goes. Where the system offers no means for the path, unsupported()
// says why.
class WriteProtection
{
public:
    explicit WriteProtection(const QString &path);
    ~WriteProtection();
    WriteProtection(const WriteProtection &) = delete;
    WriteProtection &operator=(const WriteProtection &) = delete;

    bool isActive() const { return active; }
    QString error() const { return failure; }
    QString unsupported() const { return unsupportedreason; }

private:
    QString path;
    bool asroot;
    bool active = false;
    QString failure;
    QString unsupportedreason;
    void *savedsecurity = nullptr;  // the folder's access list before, on Windows
};
