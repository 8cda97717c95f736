#include "StorageTestSupport.h"

#include <SQLDataController.h>
#include <StationListSnapshot.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The station numbers of the snapshot's whole list, in the order the screen shows them.
QStringList shownIDs(StationListSnapshot& snapshot) {
    QStringList numbers;
    for (std::size_t place = 0; place < snapshot.count(); ++place) {
        numbers.append(snapshot.stationAt(place)->shortID());
    }
    return numbers;
}

QStringList titles(const StationListSnapshot& snapshot) {
    QStringList result;
    for (const StoredSection& section : snapshot.sections()) {
        result.append(section.title + u':' + QString::number(section.count));
    }
    return result;
}

class StationListSnapshotTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_documents.isValid());
        _store = std::make_unique<SQLDataController>(_documents.path());
    }

    QTemporaryDir _documents;
    std::unique_ptr<SQLDataController> _store;
};

TEST_F(StationListSnapshotTest, ReadsTheStationsAtTheirPlacesWhereverTheReadsJump) {
    // Stored last to first, shown first to last: more stations than the snapshot keeps at hand,
    // and than the stored order holds in one part.
    constexpr int count = 10000;
    StationList stations;
    for (int number = count - 1; number >= 0; --number) {
        auto station = std::make_shared<StationListStructure>();
        station->setShortID(QString::number(number));
        station->setCityName(QStringLiteral("By %1").arg(number, 5, 10, QLatin1Char('0')));
        stations.push_back(std::move(station));
    }
    ASSERT_TRUE(_store->PersistStationList(stations));
    StationListSnapshot snapshot(_store->dbPath());
    snapshot.renew();
    EXPECT_EQ(titles(snapshot), QStringList{"B:10000"});
    for (std::size_t read = 0; read < 2 * count; ++read) {
        const std::size_t place = (read * 997) % count;
        ASSERT_EQ(snapshot.stationAt(place)->shortID(), QString::number(place)) << place;
    }
    EXPECT_TRUE(snapshot.stationAt(count)->shortID().isEmpty());
    // Found in every part, by the folded texts and by LIKE.
    for (const QString& text : {QStringLiteral("by 0"), QStringLiteral("B_ 0")}) {
        const std::vector<std::size_t> found = snapshot.search(text);
        ASSERT_EQ(found.size(), static_cast<std::size_t>(count)) << text.toStdString();
        EXPECT_EQ(found.back(), static_cast<std::size_t>(count - 1));
    }
    EXPECT_EQ(snapshot.search(QStringLiteral("by 00123")), std::vector<std::size_t>{123});
    EXPECT_EQ(snapshot.search(QStringLiteral("by 09998")), std::vector<std::size_t>{9998});

    ASSERT_TRUE(_store->EmptyStationList());
    snapshot.renew();
    EXPECT_TRUE(snapshot.sections().empty());
    EXPECT_TRUE(snapshot.search(QString()).empty());
}

TEST_F(StationListSnapshotTest, KeepsTheListItTookWhileAnotherConnectionStoresANewOne) {
    ASSERT_TRUE(_store->PersistStationList(makeStations({
        {"1", "Algade 1", "Odense", "Tolva"},
        {"2", "Algade 2", "Aabenraa", "Tolva"},
        {"3", "Algade 3", "Assens", "Tolva"},
    })));
    StationListSnapshot snapshot(_store->dbPath());
    snapshot.renew();
    ASSERT_EQ(titles(snapshot), (QStringList{"A:2", "O:1"}));
    ASSERT_EQ(snapshot.stationAt(0)->shortID(), "3");

    // The refresh's worker stores on a connection of its own, undelayed by the reader.
    SQLDataController worker(_documents.path());
    ASSERT_TRUE(worker.PersistStationList(makeStations({
        {"7", "Vejen 7", "Vejle", "Merro"},
        {"8", "Vejen 8", "Odder", "Merro"},
    })));
    EXPECT_EQ(titles(snapshot), (QStringList{"A:2", "O:1"}));
    EXPECT_EQ(shownIDs(snapshot), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(snapshot.search(QStringLiteral("algade")).size(), 3u);

    snapshot.renew();
    EXPECT_EQ(titles(snapshot), (QStringList{"O:1", "V:1"}));
    EXPECT_EQ(shownIDs(snapshot), (QStringList{"8", "7"}));
    EXPECT_TRUE(snapshot.search(QStringLiteral("algade")).empty());
}

// The search texts mark each station's end with a control character; one in a station's own text
// must not shift the places of the stations after it.
TEST_F(StationListSnapshotTest, ControlCharactersInAStationsTextsKeepTheSearchOnItsPlaces) {
    ASSERT_TRUE(_store->PersistStationList(makeStations({
        {"1",
         "Gade\x1E"
         "1\x1F",
         "Aby", "Tolva"},
        {"2", "Vej 2", "Bby", "Tolva"},
        {"3", "Vej 3", "Cby", "Tolva"},
    })));
    StationListSnapshot snapshot(_store->dbPath());
    snapshot.renew();
    EXPECT_EQ(snapshot.search(QStringLiteral("vej 3")), std::vector<std::size_t>{2});
    EXPECT_EQ(snapshot.search(QStringLiteral("gade")), std::vector<std::size_t>{0});
    EXPECT_EQ(snapshot.search(QStringLiteral("by")), (std::vector<std::size_t>{0, 1, 2}));
}

// A search hands back the places it finds in the order the screen shows them, whatever order the
// list came in: all of them for a text that every station holds, and Danish letters in either
// case find theirs in every section alike.
TEST_F(StationListSnapshotTest, ASearchGivesItsPlacesInTheOrderShownWhateverTheStoredOrder) {
    const QStringList cities = {
        QStringLiteral("Ærøskøbing"), QStringLiteral("Åbyhøj"), QStringLiteral("ølstykke"),
        QStringLiteral("Køge"),       QStringLiteral("Aarhus"), QStringLiteral("2800 Lyngby"),
        QStringLiteral("Zealand"),    QStringLiteral("århus"),  QStringLiteral("Odense"),
    };
    StationList stations;
    constexpr int count = 500;
    for (int index = 0; index < count; ++index) {
        auto station = std::make_shared<StationListStructure>();
        station->setShortID(QString::number(10000 + (index * 211) % count));
        station->setStreetName(
            (index % 4 == 0 ? QStringLiteral("Østergade Testvej %1") : QStringLiteral("Testvej %1"))
                .arg(index % 13));
        station->setCityName(cities.at((index * 5) % cities.size()));
        stations.push_back(std::move(station));
    }
    ASSERT_TRUE(_store->PersistStationList(stations));
    StationListSnapshot snapshot(_store->dbPath());
    snapshot.renew();
    ASSERT_EQ(snapshot.count(), std::size_t{count});
    // The places, in order, of the stations whose number, street or city holds the text.
    const auto holding = [&snapshot](const QString& text) {
        std::vector<std::size_t> places;
        for (std::size_t place = 0; place < snapshot.count(); ++place) {
            const auto station = snapshot.stationAt(place);
            if (station->shortID().contains(text, Qt::CaseInsensitive) ||
                station->streetName().contains(text, Qt::CaseInsensitive) ||
                station->cityName().contains(text, Qt::CaseInsensitive)) {
                places.push_back(place);
            }
        }
        return places;
    };
    std::vector<std::size_t> every(count);
    std::iota(every.begin(), every.end(), std::size_t{0});
    EXPECT_EQ(holding(QStringLiteral("vej")), every);
    for (const char* text :
         {"vej", "e", "Ø", "ø", "æ", "Å", "ÅR", "aa", "2800", "1001", "gade 1", "zz", "Vej 12"}) {
        const QString search = QString::fromUtf8(text);
        EXPECT_EQ(snapshot.search(search), holding(search)) << text;
    }
    // The store's LIKE finds them in the same order.
    EXPECT_EQ(snapshot.search(QStringLiteral("v_j")), every);
    EXPECT_EQ(snapshot.search(QStringLiteral("%ø%")), holding(QStringLiteral("ø")));
}

// A working copy made before the order was kept, and one that keeps it in one row as earlier
// versions did: each gets the order in parts when opened.
TEST_F(StationListSnapshotTest, AWorkingCopyFromBeforeTheOrderGetsItWhenOpened) {
    for (const char* order :
         {"", "CREATE TABLE StationListSections(section INTEGER PRIMARY KEY, title TEXT NOT NULL, "
              "first INTEGER NOT NULL, count INTEGER NOT NULL);"
              "INSERT INTO StationListSections VALUES(7, 'H', 0, 2);"
              "CREATE TABLE StationListOrder(stations BLOB NOT NULL, places BLOB NOT NULL, "
              "searchTexts BLOB NOT NULL);"
              "INSERT INTO StationListOrder VALUES(x'01000000000000000200000000000000', "
              "x'0000000001000000', x'37');"}) {
        QTemporaryDir documents;
        const std::string schema =
            std::string("CREATE TABLE Favorites(id INTEGER PRIMARY KEY, employeeID, stationID);"
                        "CREATE TABLE StationList(shortID, streetName, cityName, segment);"
                        "CREATE TABLE RegisteredUsers(loennr);"
                        "INSERT INTO StationList VALUES('7', 'Kept', 'Here', 'Tolva');"
                        "INSERT INTO StationList VALUES('8', NULL, NULL, NULL);") +
            order;
        const QString copyPath = makeWorkingCopy(documents.path(), schema.c_str());
        ASSERT_FALSE(copyPath.isEmpty());

        const SQLDataController store(documents.path());
        StationListSnapshot snapshot(store.dbPath());
        snapshot.renew();
        EXPECT_EQ(titles(snapshot), (QStringList{"A:1", "H:1"}));
        EXPECT_EQ(shownIDs(snapshot), (QStringList{"8", "7"}));
        EXPECT_EQ(snapshot.search(QStringLiteral("kept")), std::vector<std::size_t>{1});
    }
}

} // namespace
