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

// A blob is written a piece at a time: one piece of a long write takes this many bytes.
constexpr std::size_t blobPieceBytes = 512 * 1024;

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

// About how many stations the list holds, found without reading them: the highest rowid.
std::size_t expectedStations(sqlite3* connection, const StationListTables& tables) {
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

// Writes `bytes` from `offset` over the blob of that column of the order table, which is long
// enough.
bool writeBlob(sqlite3* connection, const char* table, const char* column, sqlite3_int64 row,
               std::string_view bytes, std::size_t offset) {
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(connection, "main", table, column, row, 1, &blob) != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return false;
    }
    const bool written =
        bytes.empty() || sqlite3_blob_write(blob, bytes.data(), static_cast<int>(bytes.size()),
                                            static_cast<int>(offset)) == SQLITE_OK;
    return sqlite3_blob_close(blob) == SQLITE_OK && written;
}

// The same for the whole blob; with `pieces`, a part of it in each piece, since the handle must
// be closed before a piece commits.
bool writeWholeBlob(sqlite3* connection, const char* table, const char* column, sqlite3_int64 row,
                    const std::string& bytes, WritePieces* pieces) {
    const std::size_t part = pieces != nullptr ? blobPieceBytes : bytes.size();
    std::size_t offset = 0;
    do {
        const std::string_view written =
            std::string_view(bytes).substr(offset, std::min(part, bytes.size() - offset));
        if (!writeBlob(connection, table, column, row, written, offset) ||
            (pieces != nullptr && !pieces->next())) {
            return false;
        }
        offset += written.size();
    } while (offset < bytes.size());
    return true;
}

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

} // namespace

bool prepareStationListOrder(sqlite3* connection, std::string& error) {
    if (tableExists(connection, "StationListOrder")) {
        return true;
    }
    // Two stores may open at once; the write lock makes one of them create and fill.
    Transaction transaction(connection, Transaction::Kind::Write);
    if (transaction.isActive() && tableExists(connection, "StationListOrder")) {
        return true;
    }
    if (!transaction.isActive() ||
        sqlite3_exec(connection, createStationListOrderTables(shownStationListTables).c_str(),
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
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

std::string createStationListOrderTables(const StationListTables& tables) {
    return std::string("CREATE TABLE IF NOT EXISTS ") + tables.sections +
           "(section INTEGER PRIMARY KEY, title TEXT NOT NULL, first INTEGER NOT NULL, "
           "count INTEGER NOT NULL); CREATE TABLE IF NOT EXISTS " +
           tables.order +
           "(stations BLOB NOT NULL, places BLOB NOT NULL, searchTexts BLOB NOT NULL);";
}

bool emptyStationListOrder(sqlite3* connection) {
    return sqlite3_exec(connection, "DELETE FROM StationListOrder; DELETE FROM StationListSections",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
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
                                       "(stations, places, searchTexts) VALUES(?, ?, ?)";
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
    std::unordered_map<std::string, std::uint32_t> cityIndex;
    std::string searchTexts;
    {
        StatementUse stored(*select);
        int result = SQLITE_ROW;
        while ((result = stored.step()) == SQLITE_ROW) {
            rowids.push_back(stored.int64(0));
            appendSearchText(searchTexts, stored.textBytes(1), searchFieldEnd);
            appendSearchText(searchTexts, stored.textBytes(2), searchFieldEnd);
            const std::string_view city = stored.textBytes(3);
            appendSearchText(searchTexts, city, searchStationEnd);
            const auto [found, added] =
                cityIndex.try_emplace(std::string(city), static_cast<std::uint32_t>(cities.size()));
            if (added) {
                cities.push_back(
                    QString::fromUtf8(city.data(), static_cast<qsizetype>(city.size())));
            }
            cityOf.push_back(found->second);
        }
        if (result != SQLITE_DONE) {
            return failed();
        }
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
    if (pieces != nullptr && !pieces->begin()) {
        return failed();
    }
    {
        StatementUse insert(*insertOrder);
        insert.bindZeros(1, stations.size());
        insert.bindZeros(2, places.size());
        insert.bindZeros(3, searchTexts.size());
        if (insert.step() != SQLITE_DONE) {
            return failed();
        }
    }
    const sqlite3_int64 orderRow = sqlite3_last_insert_rowid(connection);
    for (const auto& [column, bytes] :
         {std::pair<const char*, const std::string*>{"stations", &stations},
          {"places", &places},
          {"searchTexts", &searchTexts}}) {
        if (!writeWholeBlob(connection, tables.order, column, orderRow, *bytes, pieces)) {
            return failed();
        }
    }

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
    return true;
}

} // namespace

bool storeStationListOrder(sqlite3* connection, std::string& error) {
    return storeOrder(connection, shownStationListTables, nullptr, error);
}

bool storeStationListOrder(sqlite3* connection, const StationListTables& tables,
                           WritePieces& pieces, std::string& error) {
    return storeOrder(connection, tables, &pieces, error);
}
