#pragma once

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// Brings what a connection committed without waiting for the disk onto the disk, on a thread of
// its own: it flushes the database's write-ahead log, and the folder that holds it (a log just
// made is only found after a power cut once its folder is on the disk too). Flushes asked for
// while one runs are served by one more. The thread starts with the first request.
class WriteAheadLogFlush {
public:
    explicit WriteAheadLogFlush(QString logPath);
    // Runs the flush still asked for, so that no commit is left behind.
    ~WriteAheadLogFlush();
    WriteAheadLogFlush(const WriteAheadLogFlush&) = delete;
    WriteAheadLogFlush& operator=(const WriteAheadLogFlush&) = delete;

    // Every commit made before this call is on the disk once the flush it asks for has run.
    void request();
    // Until the flushes asked for so far have run; for a caller that must know (a test).
    void waitUntilFlushed();

private:
    void run();
    // The failure, or empty when the log and its folder are on the disk.
    QString flush() const;

    const QString _logPath;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::uint64_t _requested = 0;
    std::uint64_t _flushed = 0;
    bool _stopping = false;
    std::thread _thread;
};
