#include "LaunchLock.h"

#include <DocumentsDirectory.h>

#include <QDir>
#include <QFileInfo>

QString launchLockPath(const QString& documents) {
    return QDir(documents).filePath(QStringLiteral("tolvavaldor.lock"));
}

LaunchLock takeLaunchLock(const QString& documents) {
    if (!QFileInfo::exists(documents)) {
        createDirectoryIfMissing(documents);
    }
    auto lock = std::make_unique<QLockFile>(launchLockPath(documents));
    // Never stale by age: a running app may hold it for weeks. One whose process is gone is
    // stale, and is taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        return {std::move(lock), {}};
    }
    const QString shown = QDir::toNativeSeparators(documents);
    if (lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString hostname;
        QString application;
        if (lock->getLockInfo(&pid, &hostname, &application) && pid > 0) {
            return {nullptr, QStringLiteral("the data folder %1 is in use by another running app "
                                            "(process %2); quit it first")
                                 .arg(shown)
                                 .arg(pid)};
        }
        return {nullptr,
                QStringLiteral("the data folder %1 is in use by another running app; quit it first")
                    .arg(shown)};
    }
    return {nullptr, QStringLiteral("the data folder %1 cannot be locked for this app: %2")
                         .arg(shown, lock->error() == QLockFile::PermissionError
                                         ? QStringLiteral("permission denied")
                                         : QStringLiteral("unknown error"))};
}
