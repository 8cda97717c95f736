#include "LaunchLock.h"

#include <DocumentsDirectory.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The holder's process id, application name and host name, one a line: the lines Qt's lock
// files begin with, so that Qt's reader of lock files (and an older app) tells who holds it. They
// only name the holder: the kernel's lock decides, so they are written without a sync.
QByteArray holderLines() {
    return QByteArray::number(static_cast<qint64>(::getpid())) + '\n' +
           QCoreApplication::applicationName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

// The process id on the first line of the open lock file, or 0 when there is none yet.
qint64 holderIn(int descriptor) {
    char text[32] = {};
    const ssize_t length = ::pread(descriptor, text, sizeof text - 1, 0);
    if (length <= 0) {
        return 0;
    }
    const QByteArray firstLine = QByteArray(text, length).split('\n').constFirst();
    bool isNumber = false;
    const qint64 pid = firstLine.toLongLong(&isNumber);
    return isNumber && pid > 0 ? pid : 0;
}

// Whether the open file is still the one at `path`: a holder that ended cleanly removed the file
// it held, perhaps after this launch opened it, and the lock that counts is on the one there now.
bool isStillAt(int descriptor, const QByteArray& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

QString cannotLock(const QString& shown, int error) {
    const QString reason = error == EACCES || error == EPERM
                               ? QStringLiteral("permission denied")
                               : QString::fromLocal8Bit(std::strerror(error));
    return QStringLiteral("the data folder %1 cannot be locked for this app: %2")
        .arg(shown, reason);
}

} // namespace

LaunchLockHold::LaunchLockHold(int descriptor, QByteArray path)
    : _descriptor(descriptor), _path(std::move(path)) {}

LaunchLockHold::~LaunchLockHold() {
    ::unlink(_path.constData());
    ::close(_descriptor);
}

QString launchLockPath(const QString& documents) {
    return QDir(documents).filePath(QStringLiteral("tolvavaldor.lock"));
}

LaunchLock takeLaunchLock(const QString& documents) {
    if (!QFileInfo::exists(documents)) {
        createDirectoryIfMissing(documents);
    }
    const QString shown = QDir::toNativeSeparators(documents);
    const QByteArray path = QFile::encodeName(launchLockPath(documents));
    // Each turn but the last follows a holder that removed its file as it ended.
    constexpr int turns = 8;
    for (int turn = 0; turn < turns; ++turn) {
        const int descriptor =
            ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        if (descriptor < 0) {
            return {nullptr, cannotLock(shown, errno)};
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const qint64 pid = error == EWOULDBLOCK ? holderIn(descriptor) : 0;
            ::close(descriptor);
            if (error != EWOULDBLOCK) {
                return {nullptr, cannotLock(shown, error)};
            }
            if (pid > 0) {
                return {nullptr, QStringLiteral("the data folder %1 is in use by another running "
                                                "app (process %2); quit it first")
                                     .arg(shown)
                                     .arg(pid)};
            }
            return {nullptr, QStringLiteral("the data folder %1 is in use by another running "
                                            "app; quit it first")
                                 .arg(shown)};
        }
        if (!isStillAt(descriptor, path)) {
            ::close(descriptor);
            continue;
        }
        const QByteArray lines = holderLines();
        // Written over what a killed holder left, then cut to length: cheaper than emptying first.
        if (::pwrite(descriptor, lines.constData(), static_cast<size_t>(lines.size()), 0) !=
                lines.size() ||
            ::ftruncate(descriptor, lines.size()) != 0) {
            qWarning("the lock file %s does not name its holder: %s", path.constData(),
                     std::strerror(errno));
        }
        return {std::make_unique<LaunchLockHold>(descriptor, path), {}};
    }
    return {nullptr, cannotLock(shown, EAGAIN)};
}
