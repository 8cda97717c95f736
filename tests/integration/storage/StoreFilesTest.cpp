/*
 * Checks how the store sets up its files: the shipped database is copied into the Data folder at
 * the first start, kept at later ones, and given owner-only permissions. Most tests construct a
 * store on a temporary directory and then look at the files, the log and the store's answers. The
 * order matters: a prepared file, umask or size limit must be in place before the constructor
 * runs, because that is where the copy is made. The last group starts from broken setups and pins
 * down what a store without a usable database answers.
 */
#include "StorageTestSupport.h"

#include <FileSizeLimit.h>
#include <LogCapture.h>
#include <SQLDataController.h>
#include <ShippedResources.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

TEST(PreparedDatabase, IsLinkedIntoTheStoresConsumersAsASQLiteFileWithTheThreeTables) {
    QFile shipped(shippedResourcePath("appdb", "sqlite3"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << shipped.fileName().toStdString();
    // The length is given so that the closing zero byte counts as well: the header is 15
    // characters plus that zero.
    EXPECT_TRUE(shipped.readAll().startsWith(QByteArray("SQLite format 3\0", 16)));

    QTemporaryDir documents;
    const SQLDataController store(documents.path());
    for (const char* table : {"Favorites", "StationList", "RegisteredUsers"}) {
        // Counting rows fails when the table does not exist, so success proves that it is there,
        // even if empty.
        EXPECT_TRUE(execSql(store.dbPath(), QStringLiteral("SELECT count(*) FROM %1")
                                                .arg(QLatin1String(table))
                                                .toUtf8()
                                                .constData()))
            << table;
    }
}

TEST(StoreFiles, FirstStartMakesAWritableCopyAndLaterStartsKeepIt) {
    QTemporaryDir documents;
    const QString dataPath = documents.path() + "/Data";
    {
        LogCapture log;
        // Lives only in this block, so its connection is closed before the second start opens the
        // same file.
        SQLDataController store(documents.path());
        EXPECT_EQ(store.dbPath(), dataPath + "/appdb.sqlite3");
        EXPECT_TRUE(QFileInfo(dataPath).isDir());
        EXPECT_EQ(fileMode(dataPath), 0700);
        EXPECT_TRUE(QFileInfo(store.dbPath()).permissions() & QFile::WriteOwner);
        ASSERT_TRUE(
            store.PersistStationList(makeStations({{"1", "Vestergade 1", "Odense", "Tolva"}})));
        ASSERT_TRUE(store.AddFavorite("1", 4711));
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('|').toStdString();
    }
    // The second start must be as quiet as the first. The station and favourite found below show
    // that the shipped file was not copied over the working one.
    LogCapture log;
    SQLDataController store(documents.path());
    EXPECT_EQ(shortIDs(store.GetStationList()), (QStringList{"1"}));
    EXPECT_EQ(store.GetFavorites(4711).size(), 1u);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('|').toStdString();
}

// Every folder the store makes, the missing ones above its data folder too, is the user's alone
// whatever the umask the app was started under.
TEST(StoreFiles, FoldersMadeOnTheWayAreTheUsersAloneWhateverTheUmask) {
    // A folder made with 0777 would end up as 0777, 0755 and 0500 under these masks. The last
    // would even keep the owner from creating anything inside it, so 0700 can only come from
    // setting the mode explicitly.
    for (const mode_t mask : {mode_t{0000}, mode_t{0022}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        QTemporaryDir base;
        // Set to something other than 0700, so that the check at the end would notice if the store
        // changed this folder too.
        ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
        const QString documents = base.path() + "/share/tolvavaldor";
        // The umask belongs to the whole process, so it is restored right after the constructor,
        // before other code creates files.
        const mode_t previous = ::umask(mask);
        {
            const SQLDataController store(documents);
            ::umask(previous);
            EXPECT_TRUE(QFileInfo::exists(store.dbPath()));
        }
        for (const QString& folder : {base.path() + "/share", documents, documents + "/Data"}) {
            EXPECT_EQ(fileMode(folder), 0700) << folder.toStdString();
        }
        // A folder that was there is not the store's to change.
        EXPECT_EQ(fileMode(base.path()), 0755);
    }
}

TEST(StoreFiles, AnExistingWorkingCopyIsNeverReplaced) {
    QTemporaryDir documents;
    // A copy that differs from the shipped file: its own schema and a row of its own.
    const QString copyPath = makeWorkingCopy(
        documents.path(), "CREATE TABLE Favorites(id INTEGER PRIMARY KEY, employeeID, stationID);"
                          "CREATE TABLE StationList(shortID, streetName, cityName, segment, extra);"
                          "CREATE TABLE RegisteredUsers(loennr);"
                          "INSERT INTO StationList VALUES('7', 'Kept', 'Here', 'Tolva', 'x');"
                          "INSERT INTO StationList VALUES('8', NULL, NULL, NULL, NULL);");
    ASSERT_FALSE(copyPath.isEmpty());

    // Constructed only now, so it finds a file already at its path. Reading stations 7 and 8,
    // which exist only in this copy, shows that it was left alone.
    SQLDataController store(documents.path());
    const StationList stations = store.GetStationList();
    EXPECT_EQ(shortIDs(stations), (QStringList{"7", "8"}));
    EXPECT_EQ(stations[0]->streetName(), "Kept");
    // A NULL column reads as empty text.
    EXPECT_TRUE(stations[1]->streetName().isEmpty());
    EXPECT_TRUE(stations[1]->segment().isEmpty());
}

TEST(StoreFiles, CopyOfAResourceThatIsNotShippedIsLoggedAndItsPathStillReturned) {
    QTemporaryDir documents;
    SQLDataController store(documents.path());
    // Started after the store is built, so only the lines of the call below are captured.
    LogCapture log;
    EXPECT_EQ(store.copyResource("nosuch", "sqlite3"), documents.path() + "/Data/nosuch.sqlite3");
    EXPECT_TRUE(log.contains("Error: copying resource:")) << log.lines().join('|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(documents.path() + "/Data/nosuch.sqlite3"));
}

// A first start on a full disk: the copy fails and leaves nothing in its place (neither a part of
// it nor an empty database), so the next start copies the shipped database and works.
TEST(StoreFiles, ACopyCutOffByAFullDiskIsMadeAgainAtTheNextStart) {
    QTemporaryDir documents;
    const QString copyPath = documents.path() + "/Data/appdb.sqlite3";
    {
        LogCapture log;
        std::unique_ptr<SQLDataController> store;
        {
            // The limit covers the constructor alone. It is lifted before the checks, so the
            // failures below come from the missing copy and not from the limit.
            const FileSizeLimit fullDisk(2);
            store = std::make_unique<SQLDataController>(documents.path());
        }
        EXPECT_TRUE(log.contains("Error: copying resource:"));
        EXPECT_FALSE(store->PersistStationList(makeStations({{"1", "a", "b", "c"}})));
        // Checked after an attempt to store a list, because that attempt must not create an empty
        // database either. Any file here would be taken for a working copy at the next start.
        EXPECT_EQ(QDir(documents.path() + "/Data").entryList(QDir::Files), QStringList());
    }
    SQLDataController store(documents.path());
    EXPECT_TRUE(store.PrepareStatements());
    EXPECT_TRUE(store.PersistStationList(makeStations({{"1", "a", "b", "c"}})));
    EXPECT_EQ(fileMode(copyPath), 0600);
}

// Whatever went wrong with its file, a store answers empty and changes nothing.
struct BrokenSetup {
    const char* name;
    // Runs on the temporary directory before the store is constructed, and puts the obstacle in
    // its way.
    void (*prepare)(const QString& documents);
    QString documentsSuffix; // appended to the temporary directory
    // Texts that must each appear in the log. Further lines are allowed.
    QStringList logged;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const BrokenSetup& setup, std::ostream* out) {
    *out << setup.name;
}

void dataIsAPlainFile(const QString& documents) {
    writeBytes(documents + "/Data", "not a directory");
}

void documentsIsAPlainFile(const QString& documents) {
    writeBytes(documents + "/file", "not a directory");
}

// The database path itself is a folder, so there is something in its place that cannot be opened
// as a file.
void copyIsADirectory(const QString& documents) {
    ASSERT_TRUE(QDir().mkpath(documents + "/Data/appdb.sqlite3"));
}

// SQLite reads a file's header only at first use, so opening this one can succeed and the trouble
// shows when statements are prepared.
void copyIsNotADatabase(const QString& documents) {
    ASSERT_TRUE(QDir().mkpath(documents + "/Data"));
    writeBytes(documents + "/Data/appdb.sqlite3", QByteArray(4096, 'x'));
}

class BrokenStoreTest : public testing::TestWithParam<BrokenSetup> {};

// The answers fall into three groups. Reads give empty results, and isFirstLogin says true because
// no registration is found. Adding or deleting a favourite, registering a login and emptying the
// list answer true although nothing is kept. Storing a list or a report answers false, since the
// caller has to know that it was lost.
TEST_P(BrokenStoreTest, StaysUsableAndAnswersEmpty) {
    QTemporaryDir temporary;
    GetParam().prepare(temporary.path());
    LogCapture log;
    SQLDataController store(temporary.path() + GetParam().documentsSuffix);
    for (const QString& line : GetParam().logged) {
        EXPECT_TRUE(log.contains(line))
            << line.toStdString() << " in " << log.lines().join('|').toStdString();
    }
    EXPECT_FALSE(store.PrepareStatements());
    EXPECT_TRUE(store.GetStationList().empty());
    EXPECT_TRUE(store.GetSearchedStationList("a").empty());
    EXPECT_TRUE(store.GetFavorites(4711).empty());
    EXPECT_TRUE(store.GetStation("1")->shortID().isEmpty());
    EXPECT_TRUE(store.isFirstLogin(4711));
    EXPECT_TRUE(store.AddFavorite("1", 4711));
    EXPECT_TRUE(store.DeleteFavorite("1", 0, 4711));
    EXPECT_TRUE(store.setFirstLogin(4711));
    EXPECT_TRUE(store.EmptyStationList());
    // Storing a list that is not stored is a failure, not a success.
    EXPECT_FALSE(store.PersistStationList(makeStations({{"1", "a", "b", "c"}})));
    EXPECT_TRUE(store.GetStationList().empty());
    // A report the outbox cannot keep is refused, so that nobody takes it for kept.
    EXPECT_FALSE(store.outbox().isReady());
    EXPECT_FALSE(store.outbox().Add("ss_kortnr=1", "4711", QDateTime::currentDateTimeUtc()));
    EXPECT_EQ(store.outbox().Count(), 0);
}

// In the first case the documents folder exists and only Data is blocked by a plain file. In the
// second the suffix makes the documents path itself a plain file, so no folder can be created
// below it and the directory error is logged as well.
INSTANTIATE_TEST_SUITE_P(
    Setups, BrokenStoreTest,
    testing::Values(
        BrokenSetup{
            "DataIsAPlainFile",
            dataIsAPlainFile,
            "",
            {"Error: copying resource:", "Error:open", "PROBLEM: PrepareStatements failed!"}},
        BrokenSetup{"DocumentsIsAPlainFile",
                    documentsIsAPlainFile,
                    "/file",
                    {"Error creating directory:", "Error: copying resource:", "Error:open",
                     "PROBLEM: PrepareStatements failed!"}},
        BrokenSetup{
            "CopyIsADirectory", copyIsADirectory, "", {"PROBLEM: PrepareStatements failed!"}},
        BrokenSetup{
            "CopyIsNotADatabase", copyIsNotADatabase, "", {"PROBLEM: PrepareStatements failed!"}}),
    [](const testing::TestParamInfo<BrokenSetup>& setup) { return std::string(setup.param.name); });

} // namespace
