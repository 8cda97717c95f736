/*
 * Works out the order in which a station list shows and stores it as blobs beside the list, with
 * the folded texts for searching. The storing functions empty the old order, read the whole list
 * into memory, let sectionedOrder sort it by city, then write numbered parts and one row for each
 * section that has stations. Given WritePieces, reading and sorting happen with no piece open;
 * without them everything runs in the caller's transaction. Rowids are stored in show order,
 * places and search texts in stored order, so the list must not change between the reading and the
 * last write.
 */
#include "StationListOrderTables.h"

#include "FoldedText.h"
#include "StatementUse.h"
#include "StationListOrder.h"
#include "Transaction.h"
#include "WritePieces.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Lowest byte first, exactly `size` bytes, so entry n of a blob starts at n * size. For example
// 300 in four bytes becomes 2C 01 00 00; bits above `size` bytes are dropped.
void appendLittleEndian(std::string& bytes, std::uint64_t value, std::size_t size) {
    for (std::size_t byte = 0; byte < size; ++byte) {
        bytes.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
    }
}

// A station's text goes into the search texts folded, with no station end inside it.
void appendSearchText(std::string& texts, std::string_view text, char end) {
    // Marks where this text begins: the replacement below must not touch the ends of the stations
    // already appended.
    const std::size_t start = texts.size();
    appendFoldedText(texts, text);
    // A station end inside a field would make one station count as two and shift every later one
    // against its place.
    std::replace(texts.begin() + static_cast<std::ptrdiff_t>(start), texts.end(), searchStationEnd,
                 searchFieldEnd);
    texts.push_back(end);
}

// About how many stations the list holds, found without reading them: the highest rowid.
std::size_t expectedStations(sqlite3* connection, const StationListTables& tables) {
    // An empty list still gives one row, whose NULL reads as 0. The number only sizes
    // reservations, so gaps in the rowids or a failure here do not change the stored order.
    const std::string sql = std::string("SELECT max(rowid) FROM ") + tables.list;
    std::optional<Statement> statement = Statement::prepare(connection, sql.c_str());
    if (!statement) {
        return 0;
    }
    StatementUse use(*statement);
    return use.step() == SQLITE_ROW
               ? static_cast<std::size_t>(std::max<std::int64_t>(0, use.int64(0)))
               : 0;
}

} // namespace

// The order table's existence stands for "already filled". Creating and filling therefore commit
// together: a table committed empty would pass this test at the next start and stay empty.
bool prepareStationListOrder(sqlite3* connection, std::string& error) {
    if (tableExists(connection, shownStationListTables.order)) {
        return true;
    }
    // Two stores may open at once; the write lock makes one of them create and fill.
    Transaction transaction(connection, Transaction::Kind::Write);
    // Looked up again under the write lock, because another store may have created the tables
    // since the first look. Nothing has been written yet, so leaving without a commit loses
    // nothing.
    if (transaction.isActive() && tableExists(connection, shownStationListTables.order)) {
        return true;
    }
    const std::string create = "DROP TABLE IF EXISTS StationListOrder; " +
                               createStationListOrderTables(shownStationListTables);
    if (!transaction.isActive() ||
        sqlite3_exec(connection, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(connection);
        return false;
    }
    if (!storeStationListOrder(connection, error)) {
        return false;
    }
    if (!transaction.commit()) {
        error = sqlite3_errmsg(connection);
        return false;
    }
    return true;
}

// Two statements in one text, to be run with sqlite3_exec, since preparing it would compile only
// the first. Table names cannot be bound as parameters, so they are joined into the SQL.
std::string createStationListOrderTables(const StationListTables& tables) {
    return std::string("CREATE TABLE IF NOT EXISTS ") + tables.sections +
           "(section INTEGER PRIMARY KEY, title TEXT NOT NULL, first INTEGER NOT NULL, "
           "count INTEGER NOT NULL); CREATE TABLE IF NOT EXISTS " +
           tables.order +
           "(part INTEGER PRIMARY KEY, stations BLOB NOT NULL, places BLOB NOT NULL, "
           "searchTexts BLOB NOT NULL);";
}

// Two deletes, which take effect together only inside a transaction of the caller.
bool emptyStationListOrder(sqlite3* connection) {
    const std::string empty = std::string("DELETE FROM ") + shownStationListTables.order +
                              "; DELETE FROM " + shownStationListTables.sections;
    return sqlite3_exec(connection, empty.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

namespace {

// Rebuilds the order tables of `tables`; with `pieces` as storeStationListOrder with pieces says,
// else inside the caller's transaction.
bool storeOrder(sqlite3* connection, const StationListTables& tables, WritePieces* pieces,
                std::string& error) {
    // Finalizing the statements clears the connection's message: it is taken at the failure.
    const auto failed = [&] {
        error = sqlite3_errmsg(connection);
        return false;
    };
    const std::string empty =
        std::string("DELETE FROM ") + tables.order + "; DELETE FROM " + tables.sections;
    // With pieces, the emptying is a piece of its own, so the write lock is not held while the
    // list is read and sorted.
    if ((pieces != nullptr && !pieces->begin()) ||
        sqlite3_exec(connection, empty.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        (pieces != nullptr && !pieces->end())) {
        return failed();
    }
    const std::string selectSql =
        std::string("SELECT rowid, shortID, streetName, cityName FROM ") + tables.list;
    std::optional<Statement> select = Statement::prepare(connection, selectSql.c_str());
    if (!select) {
        return failed();
    }
    const std::string insertOrderSql = std::string("INSERT INTO ") + tables.order +
                                       "(part, stations, places, searchTexts) VALUES(?, ?, ?, ?)";
    std::optional<Statement> insertOrder = Statement::prepare(connection, insertOrderSql.c_str());
    if (!insertOrder) {
        return failed();
    }
    const std::string insertSectionSql = std::string("INSERT INTO ") + tables.sections +
                                         "(section, title, first, count) VALUES(?, ?, ?, ?)";
    std::optional<Statement> insertSection =
        Statement::prepare(connection, insertSectionSql.c_str());
    if (!insertSection) {
        return failed();
    }

    // Per stored station, in stored order: its rowid, its city and its search texts. A long
    // list has its stations in a few thousand towns: each town's name is kept once.
    std::vector<std::int64_t> rowids;
    std::vector<std::uint32_t> cityOf;
    const std::size_t expected = expectedStations(connection, tables);
    rowids.reserve(expected);
    cityOf.reserve(expected);
    std::vector<QString> cities;
    // Keyed by the exact bytes: names that differ only in case are separate entries here and get
    // the same rank when sorted. Cities read as Odense, Aarhus, Odense give `cities` two names and
    // `cityOf` 0, 1, 0.
    std::unordered_map<std::string, std::uint32_t> cityIndex;
    std::string searchTexts;
    // Where each part's search texts begin.
    std::vector<std::size_t> partTexts;
    {
        // The scope ends the read, and with it the statement's hold on the database, before the
        // writing starts.
        StatementUse stored(*select);
        int result = SQLITE_ROW;
        while ((result = stored.step()) == SQLITE_ROW) {
            // Tested before the station is added, so the first station opens part 0 at offset 0.
            if (rowids.size() % stationsPerOrderPart == 0) {
                partTexts.push_back(searchTexts.size());
            }
            rowids.push_back(stored.int64(0));
            appendSearchText(searchTexts, stored.textBytes(1), searchFieldEnd);
            appendSearchText(searchTexts, stored.textBytes(2), searchFieldEnd);
            const std::string_view city = stored.textBytes(3);
            appendSearchText(searchTexts, city, searchStationEnd);
            // The view of the city lasts only until the next step, so the key and the QString are
            // copies. The index offered is the next free position in `cities`, and is used only if
            // the name is new.
            const auto [found, added] =
                cityIndex.try_emplace(std::string(city), static_cast<std::uint32_t>(cities.size()));
            if (added) {
                cities.push_back(
                    QString::fromUtf8(city.data(), static_cast<qsizetype>(city.size())));
            }
            cityOf.push_back(found->second);
        }
        // Only SQLITE_DONE means that the whole list was read; after an error the order would lack
        // stations.
        if (result != SQLITE_DONE) {
            return failed();
        }
    }
    cityIndex.clear();

    const SectionedOrder order = sectionedOrder(cities, cityOf);
    std::string stations;
    stations.reserve(order.order.size() * stationRowidBytes);
    // The inverse of the order. For rowids 10, 20, 30 and order 2, 0, 1, `stations` holds 30, 10,
    // 20 and `placeOf` becomes 1, 2, 0: the first stored station shows at place 1.
    std::vector<std::uint32_t> placeOf(order.order.size());
    for (std::size_t place = 0; place < order.order.size(); ++place) {
        appendLittleEndian(stations, static_cast<std::uint64_t>(rowids[order.order[place]]),
                           stationRowidBytes);
        placeOf[order.order[place]] = static_cast<std::uint32_t>(place);
    }
    std::string places;
    places.reserve(placeOf.size() * stationPlaceBytes);
    for (const std::uint32_t place : placeOf) {
        appendLittleEndian(places, place, stationPlaceBytes);
    }
    // A closing offset, so that the last part's texts also end at the next entry. An empty list
    // has this entry alone and writes no part.
    partTexts.push_back(searchTexts.size());
    if (pieces != nullptr && !pieces->begin()) {
        return failed();
    }
    const std::string_view allStations(stations);
    const std::string_view allPlaces(places);
    const std::string_view allTexts(searchTexts);
    // Rowids and places have a fixed width and are cut by multiplication; texts vary in length and
    // need `partTexts`. substr shortens the last part to what is left. One row's `stations` are a
    // stretch of the show order, its places and texts a stretch of the stored order, so they
    // generally describe different stations.
    for (std::size_t part = 0; part + 1 < partTexts.size(); ++part) {
        StatementUse insert(*insertOrder);
        insert.bind(1, static_cast<std::int64_t>(part));
        insert.bindBlob(2, allStations.substr(part * stationsPerOrderPart * stationRowidBytes,
                                              stationsPerOrderPart * stationRowidBytes));
        insert.bindBlob(3, allPlaces.substr(part * stationsPerOrderPart * stationPlaceBytes,
                                            stationsPerOrderPart * stationPlaceBytes));
        insert.bindBlob(4, allTexts.substr(partTexts[part], partTexts[part + 1] - partTexts[part]));
        if (insert.step() != SQLITE_DONE || (pieces != nullptr && !pieces->next())) {
            return failed();
        }
    }

    // `first` is the place where a section starts in the show order. Sizes 2, 0, 3 for A, B, C
    // give A first 0 and C first 2; B gets no row, so section numbers can have gaps.
    std::size_t first = 0;
    for (std::size_t section = 0; section < letterSectionCount; ++section) {
        const std::size_t size = order.sectionSizes[section];
        if (size == 0) {
            continue;
        }
        StatementUse insertOne(*insertSection);
        insertOne.bind(1, static_cast<std::int64_t>(section));
        insertOne.bind(2, letterSectionTitle(section));
        insertOne.bind(3, static_cast<std::int64_t>(first));
        insertOne.bind(4, static_cast<std::int64_t>(size));
        if (insertOne.step() != SQLITE_DONE) {
            return failed();
        }
        first += size;
    }
    // With pieces, no end() is called after the section rows: finishing the last piece is left to
    // the caller.
    return true;
}

} // namespace

// Needs a transaction of the caller around it; otherwise each statement commits by itself and a
// reader could meet a half-built order.
bool storeStationListOrder(sqlite3* connection, std::string& error) {
    return storeOrder(connection, shownStationListTables, nullptr, error);
}

bool storeStationListOrder(sqlite3* connection, const StationListTables& tables,
                           WritePieces& pieces, std::string& error) {
    return storeOrder(connection, tables, &pieces, error);
}

// False also when the schema cannot be read, so it does not prove that the table is missing. The
// name must match in case too, although SQLite itself ignores case in table names.
bool tableExists(sqlite3* connection, const char* name) {
    std::optional<Statement> statement = Statement::prepare(
        connection, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    if (!statement) {
        return false;
    }
    StatementUse use(*statement);
    use.bindBytes(1, name);
    return use.step() == SQLITE_ROW;
}
