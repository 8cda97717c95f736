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
#include <vector>

namespace {

const char* const createTables = "CREATE TABLE IF NOT EXISTS StationListSections("
                                 "section INTEGER PRIMARY KEY, "
                                 "title TEXT NOT NULL, "
                                 "first INTEGER NOT NULL, "
                                 "count INTEGER NOT NULL);"
                                 "CREATE TABLE IF NOT EXISTS StationListOrder("
                                 "stations BLOB NOT NULL, "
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

// One stored station as the order needs it; the folded texts lie one after another in `folded`.
struct OrderRow {
    std::int64_t rowid = 0;
    std::size_t foldedStart = 0;
    std::uint32_t shortIDBytes = 0;
    std::uint32_t streetBytes = 0;
    std::uint32_t cityBytes = 0;
};

void appendRowid(std::string& bytes, std::int64_t rowid) {
    const auto value = static_cast<std::uint64_t>(rowid);
    for (std::size_t byte = 0; byte < stationRowidBytes; ++byte) {
        bytes.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
    }
}

// A station's text goes into the search texts with no station end inside it.
void appendSearchText(std::string& texts, std::string_view text, char end) {
    const std::size_t start = texts.size();
    texts.append(text);
    std::replace(texts.begin() + static_cast<std::ptrdiff_t>(start), texts.end(), searchStationEnd,
                 searchFieldEnd);
    texts.push_back(end);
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
        !prepare(connection, "INSERT INTO StationListOrder(stations, searchTexts) VALUES(?, ?)",
                 insertOrder) ||
        !prepare(connection,
                 "INSERT INTO StationListSections(section, title, first, count) "
                 "VALUES(?, ?, ?, ?)",
                 insertSection)) {
        return failed();
    }

    std::vector<OrderRow> rows;
    std::string folded;
    std::vector<QString> cities;
    // Stations share a few thousand towns at most: one text per town.
    std::unordered_map<std::string, QString> cityTexts;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
        OrderRow row;
        row.rowid = sqlite3_column_int64(select.get(), 0);
        row.foldedStart = folded.size();
        appendFoldedText(folded, columnBytes(select.get(), 1));
        const std::size_t shortIDEnd = folded.size();
        appendFoldedText(folded, columnBytes(select.get(), 2));
        const std::size_t streetEnd = folded.size();
        const std::string_view city = columnBytes(select.get(), 3);
        appendFoldedText(folded, city);
        row.shortIDBytes = static_cast<std::uint32_t>(shortIDEnd - row.foldedStart);
        row.streetBytes = static_cast<std::uint32_t>(streetEnd - shortIDEnd);
        row.cityBytes = static_cast<std::uint32_t>(folded.size() - streetEnd);
        auto [text, added] = cityTexts.try_emplace(std::string(city));
        if (added) {
            text->second = QString::fromUtf8(city.data(), static_cast<qsizetype>(city.size()));
        }
        cities.push_back(text->second);
        rows.push_back(row);
    }
    if (result != SQLITE_DONE) {
        return failed();
    }

    const SectionedOrder order = sectionedOrder(cities);
    std::string stationsInOrder;
    stationsInOrder.reserve(rows.size() * stationRowidBytes);
    std::string searchTexts;
    searchTexts.reserve(folded.size() + 3 * rows.size());
    for (const std::size_t station : order.order) {
        const OrderRow& row = rows[station];
        appendRowid(stationsInOrder, row.rowid);
        const std::string_view texts(folded.data() + row.foldedStart,
                                     row.shortIDBytes + row.streetBytes + row.cityBytes);
        appendSearchText(searchTexts, texts.substr(0, row.shortIDBytes), searchFieldEnd);
        appendSearchText(searchTexts, texts.substr(row.shortIDBytes, row.streetBytes),
                         searchFieldEnd);
        appendSearchText(searchTexts, texts.substr(row.shortIDBytes + row.streetBytes),
                         searchStationEnd);
    }
    sqlite3_bind_blob64(insertOrder.get(), 1, stationsInOrder.data(), stationsInOrder.size(),
                        SQLITE_STATIC);
    sqlite3_bind_blob64(insertOrder.get(), 2, searchTexts.data(), searchTexts.size(),
                        SQLITE_STATIC);
    if (sqlite3_step(insertOrder.get()) != SQLITE_DONE) {
        return failed();
    }
    std::size_t first = 0;
    for (std::size_t section = 0; section < letterSectionCount; ++section) {
        const std::size_t size = order.sectionSizes[section];
        if (size == 0) {
            continue;
        }
        const QByteArray title = letterSectionTitle(section).toUtf8();
        sqlite3_stmt* insert = insertSection.get();
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, static_cast<std::int64_t>(section));
        bindBytes(insert, 2,
                  std::string_view(title.constData(), static_cast<std::size_t>(title.size())));
        sqlite3_bind_int64(insert, 3, static_cast<std::int64_t>(first));
        sqlite3_bind_int64(insert, 4, static_cast<std::int64_t>(size));
        if (sqlite3_step(insert) != SQLITE_DONE) {
            return failed();
        }
        first += size;
    }
    return true;
}
