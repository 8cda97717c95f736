/*
 * Runs the station store against a real SQLite file and checks favourites, first logins, the
 * station list and its search. Each test gets its own temporary directory, where the store's
 * constructor sets up the database. Tests that read favourites store a station list first, because
 * a favourite shows only while its station is in the list. Results are then read back through the
 * store itself, through a second store or plain SQLite connection, or through StationListSnapshot,
 * which shows the same list in screen order. Two derived fixtures add failing inserts and a list
 * with Danish letters.
 */
#include "StorageTestSupport.h"

#include <LogCapture.h>
#include <SQLDataController.h>
#include <StationListSnapshot.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// A store on a fresh copy of the prepared database in a temporary documents directory.
class StationStoreTest : public testing::Test {
protected:
    // The directory is checked first because the store's path is built from it. A fatal failure
    // here makes GoogleTest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(_documents.isValid());
        _store = std::make_unique<SQLDataController>(_documents.path());
    }

    // Closes the store, changes its database file with `sql` and opens it again.
    void reopenAfter(const char* sql) {
        // The path must be read while the store still exists. The store is then destroyed before
        // the SQL runs, so its connection holds neither a lock nor a prepared statement when the
        // schema changes.
        const QString path = _store->dbPath();
        _store.reset();
        ASSERT_TRUE(execSql(path, sql));
        _store = std::make_unique<SQLDataController>(_documents.path());
    }

    // Keeps the order GetFavorites answers in, so comparing with a list such as {"2", "1"} checks
    // the sorting as well as the content.
    QStringList favoriteIDs(const EmployeeNumber& employee) {
        QStringList ids;
        for (const auto& favorite : _store->GetFavorites(employee)) {
            ids.append(favorite->stationID());
        }
        return ids;
    }

    // Declared before the store, so it is destroyed after it: the database file is closed before
    // its directory is removed.
    QTemporaryDir _documents;
    std::unique_ptr<SQLDataController> _store;
};

// The given order 1, 2, 3 differs on purpose from the order by city and street: Aalborg/Algade 5
// (2), Aalborg/Bygade 2 (3), Odense/Vestergade 1 (1). A test can therefore tell which of the two
// orders it got.
const StationList threeStations = makeStations({
    {"1", "Vestergade 1", "Odense", "Tolva"},
    {"2", "Algade 5", "Aalborg", "Merro"},
    {"3", "Bygade 2", "Aalborg", "Tolva"},
});

TEST_F(StationStoreTest, FavoritesAreJoinedWithTheirStationsAndOrderedByCityThenStreet) {
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    // Added as 1, 2, 3 but expected back as 2, 3, 1, so an answer in insertion order would fail.
    for (const char* station : {"1", "2", "3"}) {
        ASSERT_TRUE(_store->AddFavorite(QString::fromLatin1(station), "4711"));
    }
    const FavoriteList favorites = _store->GetFavorites("4711");
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(favorites.size(), 3u);
    EXPECT_EQ(favorites[0]->stationID(), "2");
    EXPECT_EQ(favorites[0]->streetName(), "Algade 5");
    EXPECT_EQ(favorites[0]->cityName(), "Aalborg");
    EXPECT_EQ(favorites[0]->segment(), "Merro");
    EXPECT_EQ(favorites[0]->employeeID(), "4711");
    EXPECT_EQ(favorites[1]->stationID(), "3");
    EXPECT_EQ(favorites[2]->stationID(), "1");
    EXPECT_GT(favorites[0]->rowID(), 0);
    EXPECT_NE(favorites[0]->rowID(), favorites[1]->rowID());
    // Another employee number must see none of these rows.
    EXPECT_TRUE(_store->GetFavorites("4712").empty());
}

TEST_F(StationStoreTest, EmployeeNumberAsNumberOrTextFindsTheSameFavorites) {
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    // The same employee is given once as a number and once as text, and both rows must end up
    // under one key. The 64-bit 4712 is then looked up as text. Station 2 comes before 1 in the
    // answers because Aalborg sorts before Odense, although 1 was added first.
    ASSERT_TRUE(_store->AddFavorite("1", 4711));
    ASSERT_TRUE(_store->AddFavorite("2", QStringLiteral("4711")));
    ASSERT_TRUE(_store->AddFavorite("3", 4712LL));
    EXPECT_EQ(favoriteIDs(4711), (QStringList{"2", "1"}));
    EXPECT_EQ(favoriteIDs("4711"), (QStringList{"2", "1"}));
    EXPECT_EQ(favoriteIDs(QStringLiteral("4712")), (QStringList{"3"}));
}

TEST_F(StationStoreTest, RepeatedAddKeepsOneRowAndCountsAsSuccess) {
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    // Capture starts after the list is stored, so the check for an empty log covers the adds and
    // the read of favourites alone.
    LogCapture log;
    EXPECT_TRUE(_store->AddFavorite("1", 4711));
    EXPECT_TRUE(_store->AddFavorite("1", 4711));
    // The text form must hit the row made with the number, otherwise a second row for station 1
    // would appear.
    EXPECT_TRUE(_store->AddFavorite("1", "4711"));
    EXPECT_EQ(favoriteIDs(4711), (QStringList{"1"}));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('|').toStdString();
}

TEST_F(StationStoreTest, FavoriteOfADroppedStationIsHiddenUntilTheStationReturns) {
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    ASSERT_TRUE(_store->AddFavorite("2", 4711));
    // Remembered to prove later that the very same row came back. at() throws on an empty list
    // instead of reading past its end.
    const std::int32_t rowID = _store->GetFavorites(4711).at(0)->rowID();

    // The new list lacks station 2, so the favourite has no station to join with and disappears
    // from the answer.
    ASSERT_TRUE(
        _store->PersistStationList(makeStations({{"1", "Vestergade 1", "Odense", "Tolva"}})));
    EXPECT_TRUE(_store->GetFavorites(4711).empty());

    ASSERT_TRUE(_store->PersistStationList(threeStations));
    const FavoriteList favorites = _store->GetFavorites(4711);
    ASSERT_EQ(favorites.size(), 1u);
    // An equal row ID shows that the favourite stayed in its table all along and was not deleted
    // and added again.
    EXPECT_EQ(favorites[0]->rowID(), rowID);
}

TEST_F(StationStoreTest, DeleteRemovesThatEmployeesFavoriteWhateverTheIndex) {
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    ASSERT_TRUE(_store->AddFavorite("1", 4711));
    ASSERT_TRUE(_store->AddFavorite("2", 4711));
    ASSERT_TRUE(_store->AddFavorite("1", 4712));

    // Index 0 would fall on an existing favourite, but station 3 is not one, so nothing may go.
    // Deleting nothing still counts as success.
    EXPECT_TRUE(_store->DeleteFavorite("3", 0, 4711)); // not a favourite
    EXPECT_EQ(favoriteIDs(4711), (QStringList{"2", "1"}));

    // Index 99 lies far beyond the two favourites, yet the row goes: station and employee decide.
    // Employee 4712 has the same station as a favourite and must keep it.
    EXPECT_TRUE(_store->DeleteFavorite("1", 99, "4711"));
    EXPECT_EQ(favoriteIDs(4711), (QStringList{"2"}));
    EXPECT_EQ(favoriteIDs(4712), (QStringList{"1"}));
}

TEST_F(StationStoreTest, GetStationFindsOneStationOrAnEmptyRecord) {
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    const auto found = _store->GetStation("2");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->shortID(), "2");
    EXPECT_EQ(found->streetName(), "Algade 5");
    EXPECT_EQ(found->cityName(), "Aalborg");
    EXPECT_EQ(found->segment(), "Merro");

    // An unknown station gives a record with empty fields and not a null pointer, so a caller
    // tells the two apart by an empty shortID.
    const auto absent = _store->GetStation("999");
    ASSERT_NE(absent, nullptr);
    EXPECT_TRUE(absent->shortID().isEmpty());
    EXPECT_TRUE(absent->streetName().isEmpty());
    EXPECT_TRUE(absent->cityName().isEmpty());
    EXPECT_TRUE(absent->segment().isEmpty());
}

TEST_F(StationStoreTest, FirstLoginIsRegisteredOncePerEmployee) {
    // Trace lines are captured too, since the loginID line is expected from a call that succeeds.
    LogCapture log{LogCapture::Trace::on};
    EXPECT_TRUE(_store->isFirstLogin(4711));
    EXPECT_TRUE(log.contains("loginID: 4711"));
    EXPECT_TRUE(_store->setFirstLogin("4711"));
    EXPECT_FALSE(_store->isFirstLogin(4711));
    EXPECT_FALSE(_store->isFirstLogin("4711"));
    EXPECT_TRUE(_store->isFirstLogin(4712));
    // The second registration gives the number where the first gave text. It must meet the
    // existing row, answer true and log no insert error.
    EXPECT_TRUE(_store->setFirstLogin(4711)); // already there: refused quietly
    EXPECT_FALSE(log.contains("Error:insert firstlogin:"));
}

// A read that stops at its first row must not keep the connection's read lock: the sign-in and
// the reporting screen call these between the refreshes of another connection.
TEST_F(StationStoreTest, SingleRowReadsLeaveNoLockForAnotherWriter) {
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    ASSERT_TRUE(_store->setFirstLogin(4711));
    // Both reads are chosen to find a row, because a statement that has delivered a row and is not
    // reset keeps its read lock. A read without a match would run to its end and prove nothing.
    const std::pair<const char*, std::function<void()>> reads[] = {
        {"GetStation", [this] { EXPECT_EQ(_store->GetStation("2")->shortID(), "2"); }},
        {"isFirstLogin", [this] { EXPECT_FALSE(_store->isFirstLogin(4711)); }},
    };
    for (const auto& [name, read] : reads) {
        read();
        // execSql opens its own connection and sets no busy timeout, so a lock left by the read
        // makes this insert fail at once. Each round inserts the name of its read, which keeps the
        // two values different.
        const QByteArray write =
            QStringLiteral("INSERT INTO RegisteredUsers(loennr) VALUES('%1')").arg(name).toUtf8();
        EXPECT_TRUE(execSql(_store->dbPath(), write.constData())) << "after " << name;
    }
}

TEST_F(StationStoreTest, PersistReplacesTheListInTheOrderGiven) {
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    // Station 9 stands before 8, so sorting by number would be noticed. The city's literal is
    // split after \xB8 because the following b is a hexadecimal digit and would otherwise be taken
    // into the escape.
    const StationList next = makeStations({
        {"9", "\xC3\x98stergade 4",
         "K\xC3\xB8"
         "benhavn",
         "Tolva"},
        {"8", "", "", ""},
    });
    // Makes the text null and not merely empty, which the "" in the row above does not do.
    next[1]->setStreetName(QString()); // a field never set is stored as empty text
    ASSERT_TRUE(_store->PersistStationList(next));
    const StationList stored = _store->GetStationList();
    EXPECT_EQ(shortIDs(stored), (QStringList{"9", "8"}));
    EXPECT_EQ(stored[0]->streetName(), QString::fromUtf8("\xC3\x98stergade 4"));
    EXPECT_EQ(stored[0]->cityName(), QString::fromUtf8("K\xC3\xB8"
                                                       "benhavn"));
    EXPECT_TRUE(stored[1]->streetName().isEmpty());

    // An empty list is a valid refresh that clears the table, not an error.
    EXPECT_TRUE(_store->PersistStationList(StationList{}));
    EXPECT_TRUE(_store->GetStationList().empty());
}

TEST_F(StationStoreTest, EmptyStationListKeepsFavorites) {
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    ASSERT_TRUE(_store->AddFavorite("1", 4711));
    EXPECT_TRUE(_store->EmptyStationList());
    EXPECT_TRUE(_store->GetStationList().empty());
    // The stations must come back before the favourite can be seen, since the read joins the two.
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    EXPECT_EQ(favoriteIDs(4711), (QStringList{"1"}));
}

// A refresh cut off (a kill) leaves part of its list in the spare tables, where readers never
// look; the next refresh shows its own list alone, in its own order, and so do the ones after it,
// which store into the tables that showed the list before.
TEST_F(StationStoreTest, ALeftOverOfARefreshCutOffIsNeverShown) {
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    // Writes by hand what an interrupted refresh could leave: two stations and one part of an
    // order, all in the Incoming tables. The store is closed meanwhile and opens with them in
    // place.
    reopenAfter("INSERT INTO StationListIncoming(shortID, streetName, cityName, segment) "
                "VALUES('77', 'Kvt', 'Vejle', 'Tolva'), ('78', 'Kvt', 'Vejle', 'Tolva');"
                "INSERT INTO StationListOrderPartsIncoming VALUES(0, x'01', x'02', x'03')");
    EXPECT_EQ(shortIDs(_store->GetStationList()), (QStringList{"1", "2", "3"}));

    // Each list with the order the screen shows it in, by city.
    const std::pair<StationList, QStringList> refreshes[] = {
        {makeStations(
             {{"5", "Algade 1", "Odense", "Tolva"}, {"4", "Algade 2", "Bramming", "Merro"}}),
         {"4", "5"}},
        {makeStations({{"6", "Bygade 1", "Vejle", "Tolva"}}), {"6"}},
        {threeStations, {"2", "3", "1"}},
    };
    // Several refreshes run in a row so that the tables holding the leftovers and those of the
    // earlier list are each written again. In the first round the list is stored as 5, 4 but shown
    // as 4, 5, because Bramming sorts before Odense.
    for (const auto& [next, order] : refreshes) {
        ASSERT_TRUE(_store->PersistStationList(next));
        EXPECT_EQ(shortIDs(_store->GetStationList()), shortIDs(next));
        // A new snapshot in each round reads the order from the file, with nothing carried over
        // from the round before.
        StationListSnapshot snapshot(_store->dbPath());
        snapshot.renew();
        QStringList shown;
        for (std::size_t place = 0; place < snapshot.count(); ++place) {
            shown.append(snapshot.stationAt(place)->shortID());
        }
        EXPECT_EQ(shown, order);
        // Looks up a leftover station directly. The empty record means it cannot be reached by
        // number either.
        EXPECT_EQ(_store->GetStation("77")->shortID(), "");
    }
}

// A refresh whose third insert fails stores nothing of the new list and keeps the previous one.
struct FailingInsert {
    const char* name;
    // SQL run while the store is closed. It makes an insert of the refresh fail once station "bad"
    // is in play.
    const char* trigger;
    // The log text expected for the case: the store's prefix followed by SQLite's own message,
    // such as "refused" from the trigger's RAISE.
    const char* logged;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const FailingInsert& failing, std::ostream* out) {
    *out << failing.name;
}

class FailedPersistTest : public StationStoreTest,
                          public testing::WithParamInterface<FailingInsert> {};

TEST_P(FailedPersistTest, KeepsThePreviousListAndAnswersNo) {
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    // Installed only after the first list is stored, so there is a previous list to fall back on.
    reopenAfter(GetParam().trigger);
    // A pending read of the same table must not get in the way of the refresh.
    ASSERT_EQ(_store->GetStation("1")->shortID(), "1");

    LogCapture log;
    // "bad" is third of four, so two rows have already been accepted when the refresh fails. They
    // must vanish with it, which the list read below confirms.
    EXPECT_FALSE(_store->PersistStationList(makeStations({
        {"11", "a", "b", "c"},
        {"12", "a", "b", "c"},
        {"bad", "a", "b", "c"},
        {"14", "a", "b", "c"},
    })));
    EXPECT_TRUE(log.contains(GetParam().logged)) << log.lines().join('|').toStdString();
    EXPECT_EQ(shortIDs(_store->GetStationList()), (QStringList{"1", "2", "3"}));
    // The screen's order of the list is the previous list's too.
    StationListSnapshot snapshot(_store->dbPath());
    snapshot.renew();
    QStringList shown;
    for (std::size_t place = 0; place < snapshot.count(); ++place) {
        shown.append(snapshot.stationAt(place)->shortID());
    }
    EXPECT_EQ(shown, (QStringList{"2", "3", "1"}));

    // The store goes on working after the failure.
    EXPECT_TRUE(_store->PersistStationList(makeStations({{"21", "a", "b", "c"}})));
    // This list has no "bad" station, so the triggers let it through. In the OrderRefused case it
    // also proves that the failed refresh left no "bad" row behind, because that trigger counts
    // such rows and would fire again.
    EXPECT_EQ(shortIDs(_store->GetStationList()), (QStringList{"21"}));
}

// The first two cases stop at the station row itself, one by a constraint error and one by a
// runtime error: abs() of -9223372036854775808 has no 64-bit result. The third lets all four
// stations in and fails later, when the order is written.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedPersistTest,
    testing::Values(
        FailingInsert{
            "RefusedByConstraint",
            "CREATE TRIGGER refuse BEFORE INSERT ON StationListIncoming WHEN NEW.shortID = "
            "'bad' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
            "Error:insert:refused"},
        FailingInsert{
            "SQLiteError",
            "CREATE TRIGGER overflow BEFORE INSERT ON StationListIncoming WHEN NEW.shortID = "
            "'bad' BEGIN SELECT abs(-9223372036854775807 - 1); END;",
            "Error:insert:integer overflow"},
        FailingInsert{
            "OrderRefused",
            "CREATE TRIGGER refuseOrder BEFORE INSERT ON StationListOrderPartsIncoming WHEN "
            "(SELECT count(*) FROM StationListIncoming WHERE shortID = 'bad') > 0 "
            "BEGIN SELECT RAISE(ABORT, 'no order'); END;",
            "Error:insert:no order"}),
    [](const testing::TestParamInfo<FailingInsert>& failure) {
        // Used as the last part of the test's name, so it may hold only letters, digits and
        // underscores.
        return std::string(failure.param.name);
    });

// Search over a list with Danish letters in both cases.
class SearchTest : public StationStoreTest {
protected:
    // The base class must run first, because it creates the store that takes the list. Station 106
    // has only a number and the last one only a segment, which gives the wildcard searches
    // something to leave out.
    void SetUp() override {
        StationStoreTest::SetUp();
        ASSERT_TRUE(_store->PersistStationList(makeStations({
            {"101", "\xC3\x98sterbrogade 12",
             "K\xC3\xB8"
             "benhavn \xC3\x98",
             "Tolva"},
            {"102", "Vestergade 3", "\xC3\x85rhus", "Merro"},
            {"103", "N\xC3\xB8rregade 7", "\xC3\xB8lstykke", "Tolva"},
            {"104", "Hovedgaden 1",
             "HILLER\xC3\x98"
             "D",
             "Merro"},
            {"105",
             "Stra\xC3\x9F"
             "e 5",
             "Flensburg", "Merro"},
            {"106", "", "", ""},
            {"", "", "", "Tolva"},
        })));
    }
};

TEST_F(SearchTest, FindsNumberStreetOrCityInAnyCase) {
    const struct {
        const char* text;
        QStringList found;
    } searches[] = {
        {"", {"101", "102", "103", "104", "105", "106", ""}},
        {"%", {"101", "102", "103", "104", "105", "106", ""}},
        {"_", {"101", "102", "103", "104", "105", "106"}},
        {"1_3", {"103"}},
        {"\xC3\xB8", {"101", "103", "104"}},
        {"\xC3\x98", {"101", "103", "104"}},
        {"k\xC3\xB8"
         "benHAVN",
         {"101"}},
        {"\xC3\xA5rhus", {"102"}},
        {"\xC3\x85", {"102"}},
        {"vestergade", {"102"}},
        {"GADE", {"101", "102", "103", "104"}},
        {"strasse", {"105"}},
        {"\xC3\x9F", {"105"}},
        {"vej", {}},
        {"'); DROP TABLE StationList; --", {}},
    };
    // The station list screen's search finds the same stations, in its own order.
    StationListSnapshot snapshot(_store->dbPath());
    // Once is enough, since no search changes the list.
    snapshot.renew();
    for (const auto& search : searches) {
        const QString text = QString::fromUtf8(search.text);
        EXPECT_EQ(shortIDs(_store->GetSearchedStationList(text)), search.found)
            << "search text: " << search.text;
        QStringList found;
        for (const std::size_t place : snapshot.search(text)) {
            found.append(snapshot.stationAt(place)->shortID());
        }
        // Both sides are sorted because only the set of stations has to agree. The table above
        // holds the store's order, not the screen's.
        found.sort();
        QStringList expected = search.found;
        expected.sort();
        EXPECT_EQ(found, expected) << "screen's search text: " << search.text;
    }
    // All seven stations are still there, so the search text with DROP TABLE was never run as SQL.
    EXPECT_EQ(_store->GetStationList().size(), 7u);
}

} // namespace

TEST_F(StationStoreTest, WritesInOneTransactionAreSeenByOthersOnlyWhenAllAreDone) {
    ASSERT_TRUE(_store->PersistStationList(threeStations));
    // A second store on the same directory opens the same file through its own connection, so it
    // sees only what has been committed.
    SQLDataController other(_documents.path());
    // The reads through the other store run inside the callback, while the three writes are
    // pending. They must answer from the state before the transaction and must not be blocked by
    // it.
    _store->inOneTransaction([&] {
        EXPECT_TRUE(_store->setFirstLogin("4711"));
        EXPECT_TRUE(_store->AddFavorite("1", "4711"));
        EXPECT_TRUE(_store->AddFavorite("2", "4711"));
        EXPECT_TRUE(other.isFirstLogin("4711"));
        EXPECT_TRUE(other.GetFavorites("4711").empty());
    });
    EXPECT_FALSE(other.isFirstLogin("4711"));
    EXPECT_EQ(other.GetFavorites("4711").size(), 2u);
}
