// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Held while one copy of the game compares a win with a record and stores it:
// another copy storing a win of its own waits until it is let go, so that
// the better of two times won at once stays, and a temporary file found beside
// the record while it is held belongs to no running game. The system lets go
// of it when a game dies holding it.
class RecordLock
{
public:
    explicit RecordLock(const QString &recordpath);
    ~RecordLock();
    RecordLock(const RecordLock &) = delete;
    RecordLock &operator=(const RecordLock &) = delete;

    bool isheld() const;
    // Whether another game held it all the time this one waited. Where the
    // folder cannot be locked at all (one that cannot be listed, a file
    // system without locks) the lock is neither held nor busy.
    bool busy() const;

    // Another game holds it only for the moment its write takes; one that
    // holds it longer has stopped, and the win is not stored rather than
    // the game hanging.
    static constexpr int waitms = 5000;

private:
    qintptr handle;
    bool heldelsewhere = false;
};
