#include "StationListSnapshot.h"

#include "FoldedText.h"
#include "StationListOrderTables.h"
#include "UnicodeLike.h"

#include <QByteArray>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <numeric>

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

void bindText(sqlite3_stmt* statement, int index, const QByteArray& utf8) {
    sqlite3_bind_text(statement, index, utf8.isNull() ? "" : utf8.constData(),
                      static_cast<int>(utf8.size()), SQLITE_STATIC);
}

std::vector<std::size_t> readPlaces(sqlite3_stmt* statement) {
    std::vector<std::size_t> places;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        places.push_back(static_cast<std::size_t>(sqlite3_column_int64(statement, 0)));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return places;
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
        {&_selectRows, "SELECT o.position, s.shortID, s.streetName, s.cityName, s.segment "
                       "FROM StationListOrder o JOIN StationList s ON s.rowid = o.station "
                       "WHERE o.position >= ? AND o.position < ? ORDER BY o.position"},
        {&_selectSearchTexts, "SELECT texts FROM StationListSearchTexts"},
        {&_searchLike, "SELECT o.position FROM StationListOrder o JOIN StationList s "
                       "ON s.rowid = o.station WHERE s.shortID LIKE ?1 OR s.streetName LIKE ?1 "
                       "OR s.cityName LIKE ?1 ORDER BY o.position"},
    };
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v2(_connection, sql, -1, statement->slot(), nullptr) != SQLITE_OK) {
            statement->finalize();
        }
    }
}

StationListSnapshot::~StationListSnapshot() {
    for (Statement* statement :
         {&_selectSections, &_selectRows, &_selectSearchTexts, &_searchLike}) {
        statement->finalize();
    }
    sqlite3_close(_connection);
}

void StationListSnapshot::renew() {
    _blocks.clear();
    _sections.clear();
    if (_connection == nullptr) {
        return;
    }
    if (!sqlite3_get_autocommit(_connection)) {
        sqlite3_exec(_connection, "COMMIT", nullptr, nullptr, nullptr);
    }
    // The snapshot starts with the first read after BEGIN and lasts to the next renewal.
    sqlite3_exec(_connection, "BEGIN", nullptr, nullptr, nullptr);
    readSections();
}

void StationListSnapshot::readSections() {
    sqlite3_stmt* statement = _selectSections.get();
    if (statement == nullptr) {
        return;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        _sections.push_back({columnText(statement, 0),
                             static_cast<std::size_t>(sqlite3_column_int64(statement, 1))});
    }
    sqlite3_reset(statement);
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
    if (plain) {
        return searchFolded(foldedText(std::string_view(upper.constData(), upper.size())));
    }
    sqlite3_stmt* statement = _searchLike.get();
    if (statement == nullptr) {
        return {};
    }
    const QByteArray pattern = '%' + upper + '%';
    bindText(statement, 1, pattern);
    return readPlaces(statement);
}

std::vector<std::size_t> StationListSnapshot::searchFolded(const std::string& folded) {
    std::vector<std::size_t> places;
    sqlite3_stmt* statement = _selectSearchTexts.get();
    if (statement == nullptr || sqlite3_step(statement) != SQLITE_ROW) {
        if (statement != nullptr) {
            sqlite3_reset(statement);
        }
        return places;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
    const std::string_view texts(bytes == nullptr ? "" : bytes,
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    // One pass: each station found is passed over to its end, and the ends passed count places.
    std::size_t place = 0;
    std::size_t counted = 0;
    std::size_t from = 0;
    while (from < texts.size()) {
        const std::size_t found = texts.find(folded, from);
        if (found == std::string_view::npos) {
            break;
        }
        place += static_cast<std::size_t>(
            std::count(texts.begin() + static_cast<std::ptrdiff_t>(counted),
                       texts.begin() + static_cast<std::ptrdiff_t>(found), searchStationEnd));
        const std::size_t end = texts.find(searchStationEnd, found);
        if (end == std::string_view::npos) {
            break;
        }
        places.push_back(place++);
        counted = from = end + 1;
    }
    sqlite3_reset(statement);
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
        _blocks.erase(
            std::min_element(_blocks.begin(), _blocks.end(), [](const auto& a, const auto& b) {
                return a.second.second < b.second.second;
            }));
    }
    Block block(blockSize);
    if (sqlite3_stmt* statement = _selectRows.get()) {
        const std::size_t first = number * blockSize;
        sqlite3_bind_int64(statement, 1, static_cast<std::int64_t>(first));
        sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(first + blockSize));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto place = static_cast<std::size_t>(sqlite3_column_int64(statement, 0));
            auto station = std::make_shared<StationListStructure>();
            station->setShortID(columnText(statement, 1));
            station->setStreetName(columnText(statement, 2));
            station->setCityName(columnText(statement, 3));
            station->setSegment(columnText(statement, 4));
            block[place - first] = std::move(station);
        }
        sqlite3_reset(statement);
    }
    return _blocks.insert_or_assign(number, std::make_pair(std::move(block), _turn))
        .first->second.first;
}
