#pragma once

#include "Statement.h"
#include "Transaction.h"

#include <StationListStructure.h>

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_blob;

// One letter section of the stored list: its title and how many stations it holds.
struct StoredSection {
    QString title;
    std::size_t count = 0;
};

// The stored station list as the station list screen reads it: the letter sections, the places
// of the stations a search finds, and the stations at given places, each place counted in the
// sectioned list from 0. It reads through a connection of its own and holds one snapshot from
// one renewal to the next: a list stored meanwhile by another connection is seen only after
// the next renewal, and never mixed with the old one. A snapshot held keeps the write-ahead log
// from being restarted, not any writer from writing. Stations are read as they are asked for,
// a block at a time, and a few blocks are kept. One thread.
class StationListSnapshot {
public:
    // On the database file at `dbPath`; a database that cannot be read lists no stations.
    explicit StationListSnapshot(const QString& dbPath);
    ~StationListSnapshot();
    StationListSnapshot(const StationListSnapshot&) = delete;
    StationListSnapshot& operator=(const StationListSnapshot&) = delete;

    // Lets go of the snapshot held and takes one of the list as it is stored now.
    void renew();

    // The sections that have stations, in order.
    const std::vector<StoredSection>& sections() const { return _sections; }
    // How many stations the list holds.
    std::size_t count() const;

    // The places of the stations whose number, street or city contains `text`, in any case
    // (the store's LIKE rules: "%" and "_" in it act as wildcards), in order.
    std::vector<std::size_t> search(const QString& text);

    // The station at `place`; never null, and empty past the end of the list.
    std::shared_ptr<const StationListStructure> stationAt(std::size_t place);

private:
    using Block = std::vector<std::shared_ptr<const StationListStructure>>;
    const Block& blockAt(std::size_t block);
    std::vector<std::size_t> searchFolded(const std::string& folded);
    std::vector<std::size_t> searchLike(const QByteArray& pattern);
    void closeOrder();
    // Points the order's handle at that part's row; whether it could.
    bool openOrderPart(std::size_t part);

    sqlite3* _connection = nullptr;
    // Each is there when it could be prepared.
    std::optional<Statement> _selectSections;
    std::optional<Statement> _selectOrderRow;
    std::optional<Statement> _selectStation;
    std::optional<Statement> _selectSearchTexts;
    std::optional<Statement> _selectStations;
    std::optional<Statement> _searchLike;
    // The read transaction that holds the snapshot, from one renewal to the next.
    std::optional<Transaction> _snapshot;
    std::vector<StoredSection> _sections;
    // The snapshot's order of the stations (their rowids in place order), read as needed a
    // part at a time: the handle points at the part `_orderPart`; the bytes are all parts'.
    sqlite3_blob* _order = nullptr;
    std::size_t _orderPart = 0;
    std::size_t _orderBytes = 0;
    // The blocks at hand by number, each with the turn it was last used in.
    std::map<std::size_t, std::pair<Block, std::uint64_t>> _blocks;
    std::uint64_t _turn = 0;
};
