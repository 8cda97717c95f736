#include "StationListOrderTables.h"

#include "FoldedText.h"
#include "Statement.h"
#include "StationListOrder.h"
#include "Transaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const char* const createTables = "CREATE TABLE IF NOT EXISTS StationListSections("
                                 "section INTEGER PRIMARY KEY, "
                                 "title TEXT NOT NULL, "
                                 "first INTEGER NOT NULL, "
                                 "count INTEGER NOT NULL);"
                                 "CREATE TABLE IF NOT EXISTS StationListOrder("
                                 "stations BLOB NOT NULL, "
                                 "places BLOB NOT NULL, "
                                 "searchTexts BLOB NOT NULL);";

std::string_view columnBytes(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string_view()
                           : std::string_view(text, static_cast<std::size_t>(
                                                        sqlite3_column_bytes(statement, column)));
}

bool prepare(sqlite3* connection, const char* sql, Statement& statement) {
    return sqlite3_prepare_v2(connection, sql, -1, statement.slot(), nullptr) == SQLITE_OK;
}

void bindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    sqlite3_bind_text(statement, index, bytes.data(), static_cast<int>(bytes.size()),
                      SQLITE_STATIC);
}

void appendLittleEndian(std::string& bytes, std::uint64_t value, std::size_t size) {
    for (std::size_t byte = 0; byte < size; ++byte) {
        bytes.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
    }
}

// A station's text goes into the search texts folded, with no station end inside it.
void appendSearchText(std::string& texts, std::string_view text, char end) {
    const std::size_t start = texts.size();
    appendFoldedText(texts, text);
    std::replace(texts.begin() + static_cast<std::ptrdiff_t>(start), texts.end(), searchStationEnd,
                 searchFieldEnd);
    texts.push_back(end);
}

// About how many stations StationList holds, found without reading them: the highest rowid.
std::size_t expectedStations(sqlite3* connection) {
    Statement statement;
    if (!prepare(connection, "SELECT max(rowid) FROM StationList", statement) ||
        sqlite3_step(statement.get()) != SQLITE_ROW) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::max<sqlite3_int64>(0, sqlite3_column_int64(statement.get(), 0)));
}

// Writes `bytes` over the blob of that column of StationListOrder, which is as long.
bool writeBlob(sqlite3* connection, const char* column, sqlite3_int64 row,
               const std::string& bytes) {
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(connection, "main", "StationListOrder", column, row, 1, &blob) !=
        SQLITE_OK) {
        sqlite3_blob_close(blob);
        return false;
    }
    const bool written =
        bytes.empty() ||
        sqlite3_blob_write(blob, bytes.data(), static_cast<int>(bytes.size()), 0) == SQLITE_OK;
    return sqlite3_blob_close(blob) == SQLITE_OK && written;
}

bool tableExists(sqlite3* connection, const char* name) {
    Statement statement;
    if (!prepare(connection, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                 statement)) {
        return false;
    }
    sqlite3_bind_text(statement.get(), 1, name, -1, SQLITE_STATIC);
    return sqlite3_step(statement.get()) == SQLITE_ROW;
}

} // namespace

bool prepareStationListOrder(sqlite3* connection, std::string& error) {
    if (tableExists(connection, "StationListOrder")) {
        return true;
    }
    // Two stores may open at once; the write lock makes one of them create and fill.
    Transaction transaction(connection);
    if (transaction.isActive() && tableExists(connection, "StationListOrder")) {
        return true;
    }
    if (!transaction.isActive() ||
        sqlite3_exec(connection, createTables, nullptr, nullptr, nullptr) != SQLITE_OK) {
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

bool emptyStationListOrder(sqlite3* connection) {
    return sqlite3_exec(connection, "DELETE FROM StationListOrder; DELETE FROM StationListSections",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool storeStationListOrder(sqlite3* connection, std::string& error) {
    // Finalizing the statements clears the connection's message: it is taken at the failure.
    const auto failed = [&] {
        error = sqlite3_errmsg(connection);
        return false;
    };
    Statement select;
    Statement insertOrder;
    Statement insertSection;
    if (!emptyStationListOrder(connection) ||
        !prepare(connection, "SELECT rowid, shortID, streetName, cityName FROM StationList",
                 select) ||
        !prepare(connection,
                 "INSERT INTO StationListOrder(stations, places, searchTexts) VALUES(?, ?, ?)",
                 insertOrder) ||
        !prepare(connection,
                 "INSERT INTO StationListSections(section, title, first, count) "
                 "VALUES(?, ?, ?, ?)",
                 insertSection)) {
        return failed();
    }

    // Per stored station, in stored order: its rowid, its city and its search texts. A long
    // list has its stations in a few thousand towns: each town's name is kept once.
    std::vector<std::int64_t> rowids;
    std::vector<std::uint32_t> cityOf;
    const std::size_t expected = expectedStations(connection);
    rowids.reserve(expected);
    cityOf.reserve(expected);
    std::vector<QString> cities;
    std::unordered_map<std::string, std::uint32_t> cityIndex;
    std::string searchTexts;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
        rowids.push_back(sqlite3_column_int64(select.get(), 0));
        appendSearchText(searchTexts, columnBytes(select.get(), 1), searchFieldEnd);
        appendSearchText(searchTexts, columnBytes(select.get(), 2), searchFieldEnd);
        const std::string_view city = columnBytes(select.get(), 3);
        appendSearchText(searchTexts, city, searchStationEnd);
        const auto [found, added] =
            cityIndex.try_emplace(std::string(city), static_cast<std::uint32_t>(cities.size()));
        if (added) {
            cities.push_back(QString::fromUtf8(city.data(), static_cast<qsizetype>(city.size())));
        }
        cityOf.push_back(found->second);
    }
    if (result != SQLITE_DONE) {
        return failed();
    }
    cityIndex.clear();

    const SectionedOrder order = sectionedOrder(cities, cityOf);
    std::string stations;
    stations.reserve(order.order.size() * stationRowidBytes);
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
    // The blobs are made of zeros and then written in place: SQLite never holds the whole row.
    sqlite3_stmt* insert = insertOrder.get();
    sqlite3_bind_zeroblob64(insert, 1, stations.size());
    sqlite3_bind_zeroblob64(insert, 2, places.size());
    sqlite3_bind_zeroblob64(insert, 3, searchTexts.size());
    if (sqlite3_step(insert) != SQLITE_DONE) {
        return failed();
    }
    const sqlite3_int64 orderRow = sqlite3_last_insert_rowid(connection);
    for (const auto& [column, bytes] :
         {std::pair<const char*, const std::string*>{"stations", &stations},
          {"places", &places},
          {"searchTexts", &searchTexts}}) {
        if (!writeBlob(connection, column, orderRow, *bytes)) {
            return failed();
        }
    }

    std::size_t first = 0;
    for (std::size_t section = 0; section < letterSectionCount; ++section) {
        const std::size_t size = order.sectionSizes[section];
        if (size == 0) {
            continue;
        }
        const QByteArray title = letterSectionTitle(section).toUtf8();
        sqlite3_stmt* insertOne = insertSection.get();
        sqlite3_reset(insertOne);
        sqlite3_bind_int64(insertOne, 1, static_cast<std::int64_t>(section));
        bindBytes(insertOne, 2,
                  std::string_view(title.constData(), static_cast<std::size_t>(title.size())));
        sqlite3_bind_int64(insertOne, 3, static_cast<std::int64_t>(first));
        sqlite3_bind_int64(insertOne, 4, static_cast<std::int64_t>(size));
        if (sqlite3_step(insertOne) != SQLITE_DONE) {
            return failed();
        }
        first += size;
    }
    return true;
}
