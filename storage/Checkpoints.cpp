#include "Checkpoints.h"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr int checkpointAfterPages = 1000;

std::atomic<int> longWritesUnderWay{0};

// The files whose checkpoint was asked for, run one after the other on one thread, each on a
// connection opened for it: no file stays open on the thread between two checkpoints.
class CheckpointThread {
public:
    ~CheckpointThread() {
        {
            std::lock_guard lock(_mutex);
            _ending = true;
        }
        _changed.notify_all();
        if (_thread.joinable()) {
            _thread.join();
        }
    }

    void ask(std::string path) {
        {
            std::lock_guard lock(_mutex);
            if (_ending) {
                return;
            }
            _asked.insert(std::move(path));
            if (!_thread.joinable()) {
                _thread = std::thread([this] { run(); });
            }
        }
        _changed.notify_all();
    }

    void waitUntilDone() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _asked.empty() && !_running; });
    }

private:
    void run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _changed.wait(lock, [this] { return _ending || !_asked.empty(); });
            if (_ending) {
                return;
            }
            const std::string path = *_asked.begin();
            _asked.erase(_asked.begin());
            _running = true;
            lock.unlock();
            checkpoint(path);
            lock.lock();
            _running = false;
            _changed.notify_all();
        }
    }

    static void checkpoint(const std::string& path) {
        sqlite3* connection = nullptr;
        // Never creates the file: one that went (a test's folder) is left gone. The log is
        // opened by the first read: before it, the connection knows of no log to checkpoint.
        if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK &&
            sqlite3_exec(connection, "PRAGMA schema_version", nullptr, nullptr, nullptr) ==
                SQLITE_OK) {
            sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                      nullptr);
        }
        sqlite3_close(connection);
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::set<std::string> _asked;
    bool _running = false;
    bool _ending = false;
    std::thread _thread;
};

CheckpointThread& checkpointThread() {
    static CheckpointThread thread;
    return thread;
}

int onCommit(void*, sqlite3* connection, const char* database, int pages) {
    if (pages >= checkpointAfterPages && longWritesUnderWay.load() == 0) {
        if (const char* path = sqlite3_db_filename(connection, database); path && *path) {
            checkpointThread().ask(path);
        }
    }
    return SQLITE_OK;
}

} // namespace

void checkpointInTheBackground(sqlite3* connection) {
    sqlite3_wal_hook(connection, &onCommit, nullptr);
}

void waitForBackgroundCheckpoints() {
    checkpointThread().waitUntilDone();
}

CheckpointsDeferred::CheckpointsDeferred() {
    ++longWritesUnderWay;
}

CheckpointsDeferred::~CheckpointsDeferred() {
    --longWritesUnderWay;
}
