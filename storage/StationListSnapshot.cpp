#include "StationListSnapshot.h"

#include "FoldedText.h"
#include "StationListOrderTables.h"
#include "UnicodeLike.h"

#include <QByteArray>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t blockSize = 64;
// Enough for a screen of rows from scattered places, a search result's too.
constexpr std::size_t blocksKept = 24;
constexpr int busyTimeoutMilliseconds = 5000;

QString columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? QString()
                           : QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

std::string_view columnBlob(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return bytes == nullptr ? std::string_view()
                            : std::string_view(bytes, static_cast<std::size_t>(
                                                          sqlite3_column_bytes(statement, column)));
}

std::uint64_t littleEndianAt(const unsigned char* bytes, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t byte = 0; byte < size; ++byte) {
        value |= static_cast<std::uint64_t>(bytes[byte]) << (8 * byte);
    }
    return value;
}

std::int64_t rowidAt(const unsigned char* bytes) {
    return static_cast<std::int64_t>(littleEndianAt(bytes, stationRowidBytes));
}

// Steps `statement` to its first row; whether there was one. The caller resets it.
bool firstRow(sqlite3_stmt* statement) {
    return statement != nullptr && sqlite3_step(statement) == SQLITE_ROW;
}

} // namespace

StationListSnapshot::StationListSnapshot(const QString& dbPath) {
    if (sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &_connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        return;
    }
    registerUnicodeLike(_connection);
    sqlite3_busy_timeout(_connection, busyTimeoutMilliseconds);
    const std::pair<Statement*, const char*> statements[] = {
        {&_selectSections, "SELECT title, count FROM StationListSections ORDER BY section"},
        {&_selectOrderRow, "SELECT rowid, length(stations) FROM StationListOrder"},
        {&_selectStation, "SELECT shortID, streetName, cityName, segment FROM StationList "
                          "WHERE rowid = ?"},
        {&_selectSearchTexts, "SELECT places, searchTexts FROM StationListOrder"},
        {&_selectStations, "SELECT stations FROM StationListOrder"},
        {&_searchLike, "SELECT rowid FROM StationList WHERE shortID LIKE ?1 OR streetName LIKE ?1 "
                       "OR cityName LIKE ?1"},
    };
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v2(_connection, sql, -1, statement->slot(), nullptr) != SQLITE_OK) {
            statement->finalize();
        }
    }
}

StationListSnapshot::~StationListSnapshot() {
    closeOrder();
    for (Statement* statement : {&_selectSections, &_selectOrderRow, &_selectStation,
                                 &_selectSearchTexts, &_selectStations, &_searchLike}) {
        statement->finalize();
    }
    sqlite3_close(_connection);
}

void StationListSnapshot::closeOrder() {
    sqlite3_blob_close(_order);
    _order = nullptr;
    _orderBytes = 0;
}

void StationListSnapshot::renew() {
    _blocks.clear();
    _sections.clear();
    closeOrder();
    if (_connection == nullptr) {
        return;
    }
    if (!sqlite3_get_autocommit(_connection)) {
        sqlite3_exec(_connection, "COMMIT", nullptr, nullptr, nullptr);
    }
    // The snapshot starts with the first read after BEGIN and lasts to the next renewal.
    sqlite3_exec(_connection, "BEGIN", nullptr, nullptr, nullptr);
    if (sqlite3_stmt* statement = _selectSections.get()) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            _sections.push_back({columnText(statement, 0),
                                 static_cast<std::size_t>(sqlite3_column_int64(statement, 1))});
        }
        sqlite3_reset(statement);
    }
    sqlite3_stmt* orderRow = _selectOrderRow.get();
    if (firstRow(orderRow) &&
        sqlite3_blob_open(_connection, "main", "StationListOrder", "stations",
                          sqlite3_column_int64(orderRow, 0), 0, &_order) == SQLITE_OK) {
        _orderBytes = static_cast<std::size_t>(sqlite3_column_int64(orderRow, 1));
    } else {
        closeOrder();
    }
    if (orderRow != nullptr) {
        sqlite3_reset(orderRow);
    }
}

std::size_t StationListSnapshot::count() const {
    return std::accumulate(
        _sections.begin(), _sections.end(), std::size_t{0},
        [](std::size_t sum, const StoredSection& section) { return sum + section.count; });
}

std::vector<std::size_t> StationListSnapshot::search(const QString& text) {
    // The store's search matches "%text%" upper-cased with its LIKE, which folds case; a text
    // without wildcards matches where its folded form occurs in a folded value.
    const QByteArray upper = text.toUpper().toUtf8();
    const bool plain = !upper.contains('%') && !upper.contains('_') &&
                       !upper.contains(searchFieldEnd) && !upper.contains(searchStationEnd);
    return plain ? searchFolded(foldedText(std::string_view(upper.constData(), upper.size())))
                 : searchLike('%' + upper + '%');
}

std::vector<std::size_t> StationListSnapshot::searchFolded(const std::string& folded) {
    std::vector<std::size_t> places;
    sqlite3_stmt* statement = _selectSearchTexts.get();
    if (firstRow(statement)) {
        const std::string_view placeBytes = columnBlob(statement, 0);
        const std::string_view texts = columnBlob(statement, 1);
        // One pass: each station found is passed over to its end, and the ends passed count the
        // stations.
        std::size_t station = 0;
        std::size_t counted = 0;
        while (counted < texts.size()) {
            const std::size_t found = texts.find(folded, counted);
            const std::size_t end =
                found == std::string_view::npos ? found : texts.find(searchStationEnd, found);
            if (end == std::string_view::npos) {
                break;
            }
            station += static_cast<std::size_t>(
                std::count(texts.begin() + static_cast<std::ptrdiff_t>(counted),
                           texts.begin() + static_cast<std::ptrdiff_t>(found), searchStationEnd));
            if ((station + 1) * stationPlaceBytes <= placeBytes.size()) {
                places.push_back(static_cast<std::size_t>(
                    littleEndianAt(reinterpret_cast<const unsigned char*>(placeBytes.data()) +
                                       station * stationPlaceBytes,
                                   stationPlaceBytes)));
            }
            ++station;
            counted = end + 1;
        }
    }
    if (statement != nullptr) {
        sqlite3_reset(statement);
    }
    std::sort(places.begin(), places.end());
    return places;
}

std::vector<std::size_t> StationListSnapshot::searchLike(const QByteArray& pattern) {
    std::vector<std::size_t> places;
    sqlite3_stmt* order = _selectStations.get();
    sqlite3_stmt* search = _searchLike.get();
    if (search == nullptr || !firstRow(order)) {
        if (order != nullptr) {
            sqlite3_reset(order);
        }
        return places;
    }
    // Each stored station's place, by its rowid.
    const std::string_view stations = columnBlob(order, 0);
    std::vector<std::pair<std::int64_t, std::size_t>> placeOf;
    placeOf.reserve(stations.size() / stationRowidBytes);
    for (std::size_t place = 0; place < stations.size() / stationRowidBytes; ++place) {
        placeOf.emplace_back(rowidAt(reinterpret_cast<const unsigned char*>(stations.data()) +
                                     place * stationRowidBytes),
                             place);
    }
    sqlite3_reset(order);
    std::sort(placeOf.begin(), placeOf.end());

    sqlite3_bind_text(search, 1, pattern.constData(), static_cast<int>(pattern.size()),
                      SQLITE_STATIC);
    while (sqlite3_step(search) == SQLITE_ROW) {
        const std::int64_t rowid = sqlite3_column_int64(search, 0);
        const auto found =
            std::lower_bound(placeOf.begin(), placeOf.end(), std::make_pair(rowid, std::size_t{0}));
        if (found != placeOf.end() && found->first == rowid) {
            places.push_back(found->second);
        }
    }
    sqlite3_reset(search);
    sqlite3_clear_bindings(search);
    std::sort(places.begin(), places.end());
    return places;
}

std::shared_ptr<const StationListStructure> StationListSnapshot::stationAt(std::size_t place) {
    const Block& block = blockAt(place / blockSize);
    const std::size_t offset = place % blockSize;
    if (offset < block.size() && block[offset]) {
        return block[offset];
    }
    return std::make_shared<const StationListStructure>();
}

const StationListSnapshot::Block& StationListSnapshot::blockAt(std::size_t number) {
    ++_turn;
    if (auto found = _blocks.find(number); found != _blocks.end()) {
        found->second.second = _turn;
        return found->second.first;
    }
    if (_blocks.size() >= blocksKept) {
        _blocks.erase(std::min_element(_blocks.begin(), _blocks.end(),
                                       [](const auto& left, const auto& right) {
                                           return left.second.second < right.second.second;
                                       }));
    }
    Block block(blockSize);
    const std::size_t firstByte = number * blockSize * stationRowidBytes;
    sqlite3_stmt* statement = _selectStation.get();
    if (_order != nullptr && statement != nullptr && firstByte < _orderBytes) {
        const std::size_t bytes = std::min(blockSize * stationRowidBytes, _orderBytes - firstByte);
        std::vector<unsigned char> rowids(bytes);
        if (sqlite3_blob_read(_order, rowids.data(), static_cast<int>(bytes),
                              static_cast<int>(firstByte)) == SQLITE_OK) {
            for (std::size_t index = 0; index < bytes / stationRowidBytes; ++index) {
                sqlite3_bind_int64(statement, 1,
                                   rowidAt(rowids.data() + index * stationRowidBytes));
                if (sqlite3_step(statement) == SQLITE_ROW) {
                    auto station = std::make_shared<StationListStructure>();
                    station->setShortID(columnText(statement, 0));
                    station->setStreetName(columnText(statement, 1));
                    station->setCityName(columnText(statement, 2));
                    station->setSegment(columnText(statement, 3));
                    block[index] = std::move(station);
                }
                sqlite3_reset(statement);
            }
        }
    }
    return _blocks.insert_or_assign(number, std::make_pair(std::move(block), _turn))
        .first->second.first;
}
