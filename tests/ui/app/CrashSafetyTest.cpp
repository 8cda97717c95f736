#include "AppProcess.h"
#include "DevServiceProcess.h"
#include "Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <random>

// The real app, killed or starved of disk while it refreshes a station list as long as the real
// one: its database must open, be intact, and hold the old list or the new one, whole, with the
// favourites kept. TOLVAVALDOR_CRASH_KILLS sets how many kills (20 unless set).
namespace {

constexpr int bigListSize = 20000;

// What the test reads back from the app's database, through a connection of its own (which
// also rolls back a transaction that a killed app left in its journal).
struct StoredState {
    QString integrity; // what PRAGMA integrity_check says; "ok" when intact
    QList<QStringList> stations;
    QList<QStringList> favorites;

    bool operator==(const StoredState&) const = default;
};

QList<QStringList> rows(sqlite3* db, const char* sql, int columns) {
    QList<QStringList> result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        return {{QStringLiteral("cannot read: ") + QString::fromUtf8(sqlite3_errmsg(db))}};
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int column = 0; column < columns; ++column) {
            row.append(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
        }
        result.append(row);
    }
    sqlite3_finalize(statement);
    return result;
}

StoredState readState(const QString& dbPath) {
    sqlite3* db = nullptr;
    StoredState state;
    if (sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        state.integrity = QStringLiteral("cannot open: ") + QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return state;
    }
    sqlite3_busy_timeout(db, 5000);
    const QList<QStringList> check = rows(db, "PRAGMA integrity_check", 1);
    QStringList lines;
    for (const QStringList& row : check) {
        lines.append(row.join(u' '));
    }
    state.integrity = lines.isEmpty() ? QStringLiteral("no answer") : lines.join(u'\n');
    state.stations = rows(
        db, "SELECT shortID, streetName, cityName, segment FROM StationList ORDER BY rowid", 4);
    state.favorites = rows(db, "SELECT id, employeeID, stationID FROM Favorites ORDER BY id", 3);
    sqlite3_close(db);
    return state;
}

// The number of stored stations, or -1 while the app writes (its journal is there) or the
// database is busy. The app's store has no busy timeout: a reader that held the database as the
// app commits would make the refresh fail.
int storedStationCount(const QString& dbPath) {
    if (QFileInfo::exists(dbPath + QStringLiteral("-journal"))) {
        return -1;
    }
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        const QList<QStringList> result = rows(db, "SELECT count(*) FROM StationList", 1);
        bool ok = false;
        const int value = result.isEmpty() ? -1 : result.first().first().toInt(&ok);
        count = ok ? value : -1;
    }
    sqlite3_close(db);
    return count;
}

bool copyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) {
        return false;
    }
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyFolder(entry.filePath(), target)
                          : !QFile::copy(entry.filePath(), target)) {
            return false;
        }
    }
    return true;
}

class CrashSafetyTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(smallService.isRunning());
        ASSERT_TRUE(bigService.isRunning());
        ASSERT_TRUE(folders.isValid());
        // The old state: the demo list stored by a first run, and favourites of two employees.
        const QString documents = folders.filePath(QStringLiteral("template"));
        {
            AppProcess app(smallService.baseURL(), documents);
            ASSERT_TRUE(waitUntil([&] { return storedStationCount(dbPath(documents)) > 0; },
                                  std::chrono::seconds(60)))
                << app.output().toStdString();
        }
        ASSERT_TRUE(execute(dbPath(documents),
                            "INSERT INTO Favorites(employeeID, stationID) VALUES "
                            "('4711', '1234'), ('4711', '1250'), ('4712', '1234')"));
        oldState = readState(dbPath(documents));
        ASSERT_EQ(oldState.integrity, "ok");
        ASSERT_EQ(oldState.favorites.size(), 3);
        ASSERT_LT(oldState.stations.size(), bigListSize);
        templateDocuments = documents;
    }

    static QString dbPath(const QString& documents) {
        return documents + QStringLiteral("/Data/appdb.sqlite3");
    }

    static bool execute(const QString& path, const char* sql) {
        sqlite3* db = nullptr;
        const bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                        SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }

    // A fresh copy of the old state.
    QString freshDocuments() {
        const QString documents = folders.filePath(QStringLiteral("run%1").arg(++runs));
        EXPECT_TRUE(copyFolder(templateDocuments, documents));
        return documents;
    }

    DevServiceProcess smallService;
    DevServiceProcess bigService{{},
                                 DevServiceProcess::Transport::Http,
                                 {QStringLiteral("--stations"), QString::number(bigListSize)}};
    QTemporaryDir folders;
    QString templateDocuments;
    StoredState oldState;
    int runs = 0;
};

struct RefreshTimes {
    qint64 writing = -1; // ms from the start until the app's transaction first wrote
    qint64 done = -1;    // ms from the start until the new list was stored
};

TEST_F(CrashSafetyTest, AKillAtAnyInstantOfARefreshLeavesTheOldListOrTheNewWhole) {
    // One refresh undisturbed: the new state, and when the refresh writes and ends.
    const QString calibration = freshDocuments();
    RefreshTimes times;
    {
        const QString journal = dbPath(calibration) + QStringLiteral("-journal");
        AppProcess app(bigService.baseURL(), calibration);
        ASSERT_TRUE(waitUntil(
            [&] {
                if (QFileInfo::exists(journal)) {
                    if (times.writing < 0) {
                        times.writing = app.elapsedMs();
                    }
                    return false;
                }
                return storedStationCount(dbPath(calibration)) == bigListSize;
            },
            std::chrono::seconds(60)))
            << app.output().toStdString();
        times.done = app.elapsedMs();
    }
    const StoredState newState = readState(dbPath(calibration));
    ASSERT_EQ(newState.integrity, "ok");
    ASSERT_EQ(newState.stations.size(), bigListSize);
    ASSERT_EQ(newState.favorites, oldState.favorites);

    const int kills = qEnvironmentVariableIsSet("TOLVAVALDOR_CRASH_KILLS")
                          ? qEnvironmentVariableIntValue("TOLVAVALDOR_CRASH_KILLS")
                          : 20;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // From a little before the first write to a little after the end.
    const qint64 earliest = times.writing >= 0 ? times.writing * 8 / 10 : 0;
    std::uniform_int_distribution<qint64> instant(earliest, times.done * 11 / 10);
    int keptOld = 0;
    int tookNew = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const QString documents = freshDocuments();
        const qint64 at = instant(random);
        {
            AppProcess app(bigService.baseURL(), documents);
            waitUntil([&] { return app.elapsedMs() >= at; }, std::chrono::seconds(60));
        }
        const StoredState state = readState(dbPath(documents));
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", kill at " << at << " ms");
        ASSERT_EQ(state.integrity, "ok");
        EXPECT_EQ(state.favorites, oldState.favorites);
        const bool old = state.stations == oldState.stations;
        const bool whole = state.stations == newState.stations;
        EXPECT_TRUE(old || whole) << state.stations.size() << " stations stored";
        keptOld += old ? 1 : 0;
        tookNew += whole ? 1 : 0;
    }
    std::printf("%d kills between %lld and %lld ms (refresh writing from %lld, done at %lld): "
                "%d kept the old list, %d held the new one\n",
                kills, static_cast<long long>(earliest),
                static_cast<long long>(times.done * 11 / 10), static_cast<long long>(times.writing),
                static_cast<long long>(times.done), keptOld, tookNew);
}

// The database may not grow: the refresh fails, the old list and the favourites stay.
TEST_F(CrashSafetyTest, AFullDiskDuringARefreshKeepsTheOldList) {
    const QString documents = freshDocuments();
    const auto limit = static_cast<rlim_t>(QFileInfo(dbPath(documents)).size());
    {
        AppProcess app(bigService.baseURL(), documents, limit);
        EXPECT_TRUE(waitUntil([&] { return app.output().contains(QStringLiteral("Error:")); },
                              std::chrono::seconds(60)))
            << app.output().toStdString();
        EXPECT_TRUE(app.isRunning()) << app.output().toStdString();
    }
    const StoredState state = readState(dbPath(documents));
    EXPECT_EQ(state.integrity, "ok");
    EXPECT_EQ(state.stations, oldState.stations);
    EXPECT_EQ(state.favorites, oldState.favorites);
}

} // namespace
