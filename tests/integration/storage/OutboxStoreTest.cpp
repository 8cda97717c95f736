#include "StorageTestSupport.h"

#include <LogCapture.h>
#include <PowerCutDisk.h>
#include <SQLDataController.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <thread>

// The outbox in the store's own file: a table of its own, created when the working copy lacks
// it, whose reports outlive the store that wrote them.
namespace {

const QDateTime madeAt(QDate(2026, 1, 5), QTime(9, 0, 1, 250), Qt::UTC);

// The number a query of one count gives on the file at `path`, or -1.
int countOf(const QString& path, const char* sql) {
    sqlite3* connection = nullptr;
    sqlite3_stmt* query = nullptr;
    int count = -1;
    if (sqlite3_open(path.toUtf8().constData(), &connection) == SQLITE_OK &&
        sqlite3_prepare_v2(connection, sql, -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
        count = sqlite3_column_int(query, 0);
    }
    sqlite3_finalize(query);
    sqlite3_close(connection);
    return count;
}

TEST(OutboxStore, IsCreatedInAWorkingCopyMadeBeforeItExistedAndLeavesTheRestAsItWas) {
    QTemporaryDir documents;
    // A working copy as earlier versions made it: the three tables and their rows, no outbox.
    const QString copyPath = makeWorkingCopy(
        documents.path(), "CREATE TABLE Favorites(id INTEGER PRIMARY KEY, employeeID, stationID);"
                          "CREATE TABLE StationList(shortID, streetName, cityName, segment);"
                          "CREATE TABLE RegisteredUsers(loennr);"
                          "INSERT INTO StationList VALUES('7', 'Kept', 'Here', 'Tolva');"
                          "INSERT INTO Favorites(employeeID, stationID) VALUES('4711', '7');"
                          "INSERT INTO RegisteredUsers VALUES('4711');");
    ASSERT_FALSE(copyPath.isEmpty());

    LogCapture log;
    SQLDataController store(documents.path());
    EXPECT_TRUE(store.PrepareStatements());
    EXPECT_TRUE(store.outbox().isReady());
    EXPECT_TRUE(execSql(copyPath, "SELECT id, body, employeeID, stationID, created, reportKey, "
                                  "attempts, lastFailure, status, settled, noticed FROM Outbox"));
    EXPECT_EQ(shortIDs(store.GetStationList()), QStringList{"7"});
    EXPECT_EQ(store.GetFavorites(4711).size(), 1u);
    EXPECT_FALSE(store.isFirstLogin(4711));
    EXPECT_TRUE(store.outbox().Add("ss_kortnr=7&oprettet_af=4711", "4711", madeAt));
    EXPECT_EQ(store.outbox().Count(), 1);
    EXPECT_TRUE(log.lines().filter("Error").isEmpty()) << log.lines().join('|').toStdString();
}

TEST(OutboxStore, ReportsOutliveTheStoreAndComeBackOldestFirstAsTheyWereWritten) {
    QTemporaryDir documents;
    // A value the body carries as it was built, byte for byte: escapes, a non-ASCII letter.
    const QString first =
        QStringLiteral("ss_kortnr=1234&k1_BKonto=5%26501&by=Søby&oprettet_af=4711");
    const QString second = QStringLiteral("ss_kortnr=1250&oprettet_af=4712");
    std::int64_t firstID = 0;
    {
        SQLDataController store(documents.path());
        ReportOutbox& outbox = store.outbox();
        firstID = outbox.Add(first, "4711", madeAt).value_or(0);
        const std::int64_t secondID = outbox.Add(second, "4712", madeAt.addSecs(60)).value_or(0);
        ASSERT_GT(firstID, 0);
        ASSERT_GT(secondID, firstID);
        ASSERT_TRUE(outbox.RecordFailure(firstID, "Connection refused"));
        ASSERT_TRUE(outbox.RecordFailure(firstID, "status 500"));
    }
    SQLDataController store(documents.path());
    ReportOutbox& outbox = store.outbox();
    const std::vector<OutboxReport> waiting = outbox.Waiting();
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].id, firstID);
    EXPECT_EQ(waiting[0].body, first);
    EXPECT_EQ(waiting[0].employeeID, "4711");
    EXPECT_EQ(waiting[0].created, madeAt);
    EXPECT_EQ(waiting[0].attempts, 2);
    EXPECT_EQ(waiting[0].lastFailure, "status 500");
    EXPECT_EQ(waiting[1].body, second);
    EXPECT_EQ(waiting[1].attempts, 0);
    EXPECT_TRUE(waiting[1].lastFailure.isEmpty());
    EXPECT_EQ(outbox.Oldest()->id, firstID);

    ASSERT_TRUE(outbox.Settle(firstID, ReportStatus::Refused, madeAt.addSecs(5)));
    EXPECT_EQ(outbox.Count(), 1);
    EXPECT_EQ(outbox.Oldest()->body, second);
    // A report written after one ended still comes after the older one.
    const std::int64_t third = outbox.Add("ss_kortnr=1713", "4711", madeAt).value_or(0);
    EXPECT_GT(third, waiting[1].id);
    EXPECT_EQ(outbox.Waiting().back().id, third);
}

TEST(OutboxStore, AReportWrittenWhileAnotherConnectionReadsWaitsForItInsteadOfFailing) {
    QTemporaryDir documents;
    SQLDataController store(documents.path());
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(store.dbPath().toUtf8().constData(), &reader), SQLITE_OK);
    // An open read transaction holds the file against any commit until it ends.
    ASSERT_EQ(
        sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Outbox;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::thread release([reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    });
    const std::optional<std::int64_t> id = store.outbox().Add("ss_kortnr=1", "4711", madeAt);
    release.join();
    sqlite3_close(reader);
    EXPECT_TRUE(id);
    EXPECT_EQ(store.outbox().Count(), 1);
}

// An outbox made by an earlier version, with a report waiting in it, gets the columns it lacks;
// the report keeps what it had and gets its station (from its body) and a key of its own.
TEST(OutboxStore, AnOlderOutboxGetsTheNewColumnsAndItsReportsKeepWaiting) {
    QTemporaryDir documents;
    const QString copyPath = makeWorkingCopy(
        documents.path(),
        "CREATE TABLE Favorites(id INTEGER PRIMARY KEY, employeeID, stationID);"
        "CREATE TABLE StationList(shortID, streetName, cityName, segment);"
        "CREATE TABLE RegisteredUsers(loennr);"
        "CREATE TABLE Outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL, "
        "employeeID TEXT NOT NULL, created TEXT NOT NULL, attempts INTEGER NOT NULL DEFAULT 0, "
        "lastFailure TEXT NOT NULL DEFAULT '');"
        "INSERT INTO Outbox(body, employeeID, created, attempts, lastFailure) VALUES("
        "'ss_kortnr=1250&oprettet_af=4712', '4712', '2026-01-05T09:00:01.250Z', 3, 'status 500');"
        "INSERT INTO Outbox(body, employeeID, created) VALUES("
        "'ss_kortnr=1234&oprettet_af=4711', '4711', '2026-01-05T09:00:02.000Z');");
    ASSERT_FALSE(copyPath.isEmpty());
    LogCapture log;
    SQLDataController store(documents.path());
    ASSERT_TRUE(store.outbox().isReady());
    const std::vector<OutboxReport> waiting = store.outbox().Waiting();
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].body, "ss_kortnr=1250&oprettet_af=4712");
    EXPECT_EQ(waiting[0].employeeID, "4712");
    EXPECT_EQ(waiting[0].stationID, "1250");
    EXPECT_EQ(waiting[0].created, madeAt);
    EXPECT_EQ(waiting[0].attempts, 3);
    EXPECT_EQ(waiting[0].status, ReportStatus::Waiting);
    EXPECT_FALSE(waiting[0].settled.isValid());
    EXPECT_EQ(waiting[0].key.size(), 32);
    EXPECT_NE(waiting[0].key, waiting[1].key);
    EXPECT_TRUE(log.lines().filter("Error").isEmpty()) << log.lines().join('|').toStdString();
}

// Each report keeps its owner, station, key and how it ended; an employee's own reports come
// newest first, those that ended unnoticed until the employee is told, and the reports that
// ended longer ago than the store keeps them are pruned, never one that waits.
TEST(OutboxStore, AReportKeepsItsOwnerAndHowItEndedUntilItIsPruned) {
    QTemporaryDir documents;
    SQLDataController store(documents.path());
    ReportOutbox& outbox = store.outbox();
    const auto add = [&](const char* station, const char* employee, int minute) {
        return outbox
            .Add(QStringLiteral("ss_kortnr=%1&oprettet_af=%2").arg(station, employee), employee,
                 madeAt.addSecs(60 * minute))
            .value_or(0);
    };
    const std::int64_t received = add("1234", "4711", 0);
    const std::int64_t refused = add("1250", "4711", 1);
    const std::int64_t givenUp = add("1234", "4711", 2);
    const std::int64_t waiting = add("1234", "4711", 3);
    const std::int64_t othersReport = add("1250", "4712", 4);
    ASSERT_TRUE(outbox.Settle(received, ReportStatus::Received, madeAt.addSecs(600)));
    ASSERT_TRUE(outbox.Settle(refused, ReportStatus::Refused, madeAt.addSecs(700)));
    ASSERT_TRUE(outbox.Settle(givenUp, ReportStatus::GivenUp, madeAt.addSecs(800)));
    ASSERT_TRUE(outbox.Settle(othersReport, ReportStatus::Received, madeAt.addSecs(900)));
    EXPECT_EQ(outbox.Count(), 1);

    const std::vector<OutboxReport> mine = outbox.MadeBy("4711", madeAt.addSecs(60));
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0].id, waiting);
    EXPECT_EQ(mine[0].status, ReportStatus::Waiting);
    EXPECT_EQ(mine[1].id, givenUp);
    EXPECT_EQ(mine[1].status, ReportStatus::GivenUp);
    EXPECT_EQ(mine[1].settled, madeAt.addSecs(800));
    EXPECT_EQ(mine[2].id, refused);
    EXPECT_EQ(mine[2].status, ReportStatus::Refused);
    EXPECT_EQ(mine[2].stationID, "1250");
    EXPECT_EQ(mine[2].employeeID, "4711");
    EXPECT_FALSE(mine[2].key.isEmpty());

    std::vector<std::int64_t> unnoticed;
    for (const OutboxReport& report : outbox.Unnoticed("4711")) {
        unnoticed.push_back(report.id);
    }
    EXPECT_EQ(unnoticed, (std::vector<std::int64_t>{received, refused, givenUp}));
    ASSERT_TRUE(outbox.MarkNoticed(refused));
    EXPECT_EQ(outbox.Unnoticed("4711").size(), 2u);

    // Pruned: what ended before the cut-off, and nothing that waits, however old.
    ASSERT_TRUE(outbox.Prune(madeAt.addSecs(750)));
    std::vector<std::int64_t> kept;
    for (const OutboxReport& report : outbox.MadeBy("4711", madeAt.addSecs(-3600))) {
        kept.push_back(report.id);
    }
    EXPECT_EQ(kept, (std::vector<std::int64_t>{waiting, givenUp}));
    EXPECT_EQ(outbox.MadeBy("4712", madeAt).size(), 1u);
}

// A report is on the disk once it is written: a power cut the instant after keeps it, with a
// write-ahead log or a rollback journal, after other reports were written and removed before it.
TEST(OutboxStore, AReportWrittenOutlastsAPowerCutTheInstantAfter) {
    for (const char* journal : {"PRAGMA journal_mode=WAL", "PRAGMA journal_mode=DELETE"}) {
        SCOPED_TRACE(journal);
        QTemporaryDir folder;
        QTemporaryDir afterPowerCut;
        // The store as it is on the disk before the outbox is made.
        const QString path = QDir(folder.path()).filePath("store.sqlite3");
        sqlite3* connection = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &connection), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(connection, journal, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(connection);
        PowerCutDisk disk;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &connection), SQLITE_OK);
        {
            ReportOutbox outbox(connection);
            ASSERT_TRUE(outbox.isReady());
            for (int report = 0; report < 3; ++report) {
                const std::optional<std::int64_t> id = outbox.Add("ss_kortnr=1", "4711", madeAt);
                ASSERT_TRUE(id);
                ASSERT_TRUE(outbox.Settle(*id, ReportStatus::Received, madeAt));
            }
            ASSERT_TRUE(outbox.Add("ss_kortnr=2", "4711", madeAt));
            ASSERT_TRUE(disk.writeSurvivors(afterPowerCut.path()));
        }
        sqlite3_close(connection);
        const QString survivor = QDir(afterPowerCut.path()).filePath("store.sqlite3");
        EXPECT_EQ(countOf(survivor, "SELECT count(*) FROM Outbox WHERE body = 'ss_kortnr=2'"), 1);
    }
}

} // namespace
