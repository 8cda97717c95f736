#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One launch per data folder: a second app on the same folder would deliver the first one's
// reports and count reports that are not its own. The lock is a file in the documents directory,
// held while the app runs; one left by an app that was killed is taken over.
struct LaunchLock {
    // Held while the app runs; null when the folder is held by another or cannot be locked.
    std::unique_ptr<QLockFile> lock;
    // Why not, in one line, when `lock` is null.
    QString refusal;
};

// The lock file's path in `documents`.
QString launchLockPath(const QString& documents);

// Takes the lock of `documents`, making the folder (for the user alone) when it is missing. A
// held folder is left exactly as it is.
LaunchLock takeLaunchLock(const QString& documents);
