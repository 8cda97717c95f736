#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The held lock of a data folder: an open lock file with the kernel's lock on it. The kernel lets
// go of it however the process ends, so a lock left by an app that was killed or crashed is never
// in the way. On a clean end the file goes, while it is still held.
class LaunchLockHold {
public:
    LaunchLockHold(int descriptor, QByteArray path);
    ~LaunchLockHold();
    LaunchLockHold(const LaunchLockHold&) = delete;
    LaunchLockHold& operator=(const LaunchLockHold&) = delete;

private:
    int _descriptor;
    QByteArray _path;
};

// One launch per data folder: a second app on the same folder would deliver the first one's
// reports and count reports that are not its own. The lock is a file in the documents directory,
// held while the app runs.
struct LaunchLock {
    // Held while the app runs; null when the folder is held by another or cannot be locked.
    std::unique_ptr<LaunchLockHold> lock;
    // Why not, in one line, when `lock` is null.
    QString refusal;
};

// The lock file's path in `documents`.
QString launchLockPath(const QString& documents);

// Takes the lock of `documents`, making the folder (for the user alone) when it is missing. A
// held folder is left exactly as it is.
LaunchLock takeLaunchLock(const QString& documents);
