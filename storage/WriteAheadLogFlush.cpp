#include "WriteAheadLogFlush.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The failure, or empty. A descriptor of any opening of a file flushes all of its data.
QString syncFile(const QString& path, int flags, bool dataOnly) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (descriptor < 0) {
        return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    const int result = dataOnly ? ::fdatasync(descriptor) : ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    return result == 0
               ? QString()
               : QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

WriteAheadLogFlush::WriteAheadLogFlush(QString logPath) : _logPath(std::move(logPath)) {}

WriteAheadLogFlush::~WriteAheadLogFlush() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void WriteAheadLogFlush::request() {
    {
        const std::lock_guard lock(_mutex);
        ++_requested;
        if (!_thread.joinable()) {
            _thread = std::thread([this] { run(); });
        }
    }
    _changed.notify_all();
}

void WriteAheadLogFlush::waitUntilFlushed() {
    std::unique_lock lock(_mutex);
    const std::uint64_t target = _requested;
    _changed.wait(lock, [&] { return _flushed >= target; });
}

void WriteAheadLogFlush::run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || _flushed < _requested; });
        if (_flushed == _requested) {
            return;
        }
        // Taken before the flush starts: every commit asked for by then is in what it flushes.
        const std::uint64_t target = _requested;
        lock.unlock();
        const QString failure = flush();
        if (!failure.isEmpty()) {
            qWarning().noquote() << QStringLiteral(
                                        "the outbox's last write may not be on the disk yet: %1")
                                        .arg(failure);
        }
        lock.lock();
        _flushed = target;
        _changed.notify_all();
    }
}

QString WriteAheadLogFlush::flush() const {
    const QString failure = syncFile(_logPath, O_RDONLY, true);
    if (!failure.isEmpty()) {
        return failure;
    }
    return syncFile(QFileInfo(_logPath).absolutePath(), O_RDONLY | O_DIRECTORY, false);
}
