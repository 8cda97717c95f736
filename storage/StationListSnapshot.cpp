#include "StationListSnapshot.h"

#include "FoldedText.h"
#include "PlaceSet.h"
#include "StatementUse.h"
#include "StationListOrderTables.h"
#include "StationRow.h"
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

} // namespace

StationListSnapshot::StationListSnapshot(const QString& dbPath) {
    if (sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &_connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // A connection that could not open reads nothing.
        sqlite3_close(_connection);
        _connection = nullptr;
        return;
    }
    registerUnicodeLike(_connection);
    sqlite3_busy_timeout(_connection, busyTimeoutMilliseconds);
    const std::pair<std::optional<Statement>*, const char*> statements[] = {
        {&_selectSections, "SELECT title, count FROM StationListSections ORDER BY section"},
        {&_selectOrderRow, "SELECT coalesce(sum(length(stations)), 0) FROM StationListOrderParts"},
        {&_selectStation, "SELECT shortID, streetName, cityName, segment FROM StationList "
                          "WHERE rowid = ?"},
        {&_selectSearchTexts,
         "SELECT places, searchTexts FROM StationListOrderParts ORDER BY part"},
        {&_selectStations, "SELECT stations FROM StationListOrderParts ORDER BY part"},
        {&_searchLike, "SELECT rowid FROM StationList WHERE shortID LIKE ?1 OR streetName LIKE ?1 "
                       "OR cityName LIKE ?1"},
    };
    for (const auto& [statement, sql] : statements) {
        *statement = Statement::prepare(_connection, sql);
    }
}

StationListSnapshot::~StationListSnapshot() {
    closeOrder();
    _snapshot.reset();
    for (std::optional<Statement>* statement :
         {&_selectSections, &_selectOrderRow, &_selectStation, &_selectSearchTexts,
          &_selectStations, &_searchLike}) {
        statement->reset();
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
    if (_snapshot) {
        _snapshot->commit();
        _snapshot.reset();
    }
    if (_connection == nullptr) {
        return;
    }
    _snapshot.emplace(_connection, Transaction::Kind::Read);
    if (_selectSections) {
        StatementUse use(*_selectSections);
        while (use.step() == SQLITE_ROW) {
            _sections.push_back({use.text(0), static_cast<std::size_t>(use.int64(1))});
        }
    }
    if (!_selectOrderRow) {
        return;
    }
    StatementUse orderBytes(*_selectOrderRow);
    if (orderBytes.step() == SQLITE_ROW) {
        _orderBytes = static_cast<std::size_t>(orderBytes.int64(0));
    }
}

bool StationListSnapshot::openOrderPart(std::size_t part) {
    if (_order != nullptr && _orderPart == part) {
        return true;
    }
    const auto row = static_cast<sqlite3_int64>(part);
    const bool opened = _order != nullptr
                            ? sqlite3_blob_reopen(_order, row) == SQLITE_OK
                            : sqlite3_blob_open(_connection, "main", "StationListOrderParts",
                                                "stations", row, 0, &_order) == SQLITE_OK;
    if (!opened) {
        // A handle that failed to move is no longer usable.
        sqlite3_blob_close(_order);
        _order = nullptr;
        return false;
    }
    _orderPart = part;
    return true;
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
    if (!_selectSearchTexts) {
        return {};
    }
    PlaceSet found(count());
    // Each part on its own: its stations' places and texts.
    StatementUse use(*_selectSearchTexts);
    while (use.step() == SQLITE_ROW) {
        const std::string_view placeBytes = use.blob(0);
        const std::string_view texts = use.blob(1);
        const std::size_t stations = placeBytes.size() / stationPlaceBytes;
        // One pass: each station found is passed over to its end, and the ends passed count the
        // stations.
        std::size_t station = 0;
        std::size_t counted = 0;
        while (counted < texts.size()) {
            const std::size_t at = texts.find(folded, counted);
            const std::size_t end =
                at == std::string_view::npos ? at : texts.find(searchStationEnd, at);
            if (end == std::string_view::npos) {
                break;
            }
            station += static_cast<std::size_t>(
                std::count(texts.begin() + static_cast<std::ptrdiff_t>(counted),
                           texts.begin() + static_cast<std::ptrdiff_t>(at), searchStationEnd));
            if (station < stations) {
                found.insert(static_cast<std::size_t>(
                    littleEndianAt(reinterpret_cast<const unsigned char*>(placeBytes.data()) +
                                       station * stationPlaceBytes,
                                   stationPlaceBytes)));
            }
            ++station;
            counted = end + 1;
        }
    }
    return found.inOrder();
}

std::vector<std::size_t> StationListSnapshot::searchLike(const QByteArray& pattern) {
    if (!_selectStations || !_searchLike) {
        return {};
    }
    // Each stored station's place, by its rowid.
    std::vector<std::pair<std::int64_t, std::size_t>> placeOf;
    {
        StatementUse order(*_selectStations);
        if (order.step() != SQLITE_ROW) {
            return {};
        }
        do {
            const std::string_view stations = order.blob(0);
            for (std::size_t index = 0; index < stations.size() / stationRowidBytes; ++index) {
                const std::size_t place = placeOf.size();
                placeOf.emplace_back(
                    rowidAt(reinterpret_cast<const unsigned char*>(stations.data()) +
                            index * stationRowidBytes),
                    place);
            }
        } while (order.step() == SQLITE_ROW);
    }
    std::sort(placeOf.begin(), placeOf.end());

    PlaceSet found(placeOf.size());
    StatementUse search(*_searchLike);
    search.bindBytes(
        1, std::string_view(pattern.constData(), static_cast<std::size_t>(pattern.size())));
    while (search.step() == SQLITE_ROW) {
        const std::int64_t rowid = search.int64(0);
        const auto place =
            std::lower_bound(placeOf.begin(), placeOf.end(), std::make_pair(rowid, std::size_t{0}));
        if (place != placeOf.end() && place->first == rowid) {
            found.insert(place->second);
        }
    }
    return found.inOrder();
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
    constexpr std::size_t partBytes = stationsPerOrderPart * stationRowidBytes;
    if (_selectStation && firstByte < _orderBytes && openOrderPart(firstByte / partBytes)) {
        const std::size_t bytes = std::min(blockSize * stationRowidBytes, _orderBytes - firstByte);
        std::vector<unsigned char> rowids(bytes);
        if (sqlite3_blob_read(_order, rowids.data(), static_cast<int>(bytes),
                              static_cast<int>(firstByte % partBytes)) == SQLITE_OK) {
            for (std::size_t index = 0; index < bytes / stationRowidBytes; ++index) {
                StatementUse use(*_selectStation);
                use.bind(1, rowidAt(rowids.data() + index * stationRowidBytes));
                if (use.step() == SQLITE_ROW) {
                    block[index] = stationOfRow(use);
                }
            }
        }
    }
    return _blocks.insert_or_assign(number, std::make_pair(std::move(block), _turn))
        .first->second.first;
}
