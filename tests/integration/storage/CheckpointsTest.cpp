#include <Checkpoints.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

namespace {

// Pages of 4,096 bytes: more than the 1,000 after which a checkpoint is asked for.
constexpr int longLogBytes = 1100 * 4096;

// A connection of its own on a database in write-ahead log mode. `watchLog` makes it report,
// after each of its commits, how many pages the log holds (and so makes no checkpoints itself).
class Connection {
public:
    Connection(const QString& path, bool watchLog) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &_connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        run("PRAGMA journal_mode=WAL");
        if (watchLog) {
            sqlite3_wal_hook(
                _connection,
                [](void* pages, sqlite3*, const char*, int inLog) {
                    *static_cast<int*>(pages) = inLog;
                    return SQLITE_OK;
                },
                &_pagesInLog);
        }
    }
    ~Connection() { sqlite3_close(_connection); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool run(const char* sql) {
        return sqlite3_exec(_connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3* handle() const { return _connection; }
    int pagesInLogAfterCommit() const { return _pagesInLog; }

private:
    sqlite3* _connection = nullptr;
    int _pagesInLog = -1;
};

class CheckpointsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_folder.isValid());
        _app.emplace(_path, false);
        checkpointInTheBackground(_app->handle());
        _watcher.emplace(_path, true);
        ASSERT_TRUE(_app->run("CREATE TABLE Pages(data BLOB)"));
    }

    void writeLongLog() {
        const std::string sql =
            "INSERT INTO Pages VALUES(zeroblob(" + std::to_string(longLogBytes) + "))";
        ASSERT_TRUE(_app->run(sql.c_str()));
    }

    // The pages in the log after one more small commit: few once the log was checkpointed
    // whole, since the log then starts over.
    int pagesInLogAfterAnotherCommit() {
        waitForBackgroundCheckpoints();
        EXPECT_TRUE(_watcher->run("INSERT INTO Pages VALUES(x'00')"));
        return _watcher->pagesInLogAfterCommit();
    }

    QTemporaryDir _folder;
    const QString _path = QDir(_folder.path()).filePath(QStringLiteral("store.sqlite3"));
    std::optional<Connection> _app;
    std::optional<Connection> _watcher;
};

TEST_F(CheckpointsTest, ALongLogIsCheckpointedByTheCheckpointThread) {
    writeLongLog();
    EXPECT_LT(pagesInLogAfterAnotherCommit(), 10);
}

TEST_F(CheckpointsTest, NoneIsAskedForWhileALongWriteRunsAndOneIsAfterIt) {
    {
        const CheckpointsDeferred longWrite;
        writeLongLog();
        EXPECT_GT(pagesInLogAfterAnotherCommit(), 1000);
    }
    ASSERT_TRUE(_app->run("INSERT INTO Pages VALUES(x'00')"));
    EXPECT_LT(pagesInLogAfterAnotherCommit(), 10);
}

} // namespace
