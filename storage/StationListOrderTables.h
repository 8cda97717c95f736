#pragma once

#include "StationListTables.h"

#include <cstddef>
#include <string>

struct sqlite3;
class WritePieces;

// The stored station list in the order the station list screen shows it, kept beside the list
// so that the screen reads the letter sections and only the rows in view, never the whole list.
// StationListSections holds one row per letter section that has stations (its title, first
// place and size). StationListOrderParts holds three arrays cut into parts of
// `stationsPerOrderPart` stations, part k (its `part`, from 0) holding the k-th piece of each:
// `stations`, in place order, the StationList rowid of each station in `stationRowidBytes`
// little-endian bytes; in the order StationList holds them, `places`, the place of each station
// in `stationPlaceBytes` little-endian bytes, and `searchTexts`, each station's number, street
// and city case-folded, each ended by `searchFieldEnd`, the city by `searchStationEnd` instead.
// Blobs, not a row per station: the refresh writes them at the cost of a row per part, and a
// reader reads only the bytes it needs; parts, not one row: a row of a long list (27 MB at
// 480,000 stations) takes tens of milliseconds to write or delete in one go, and a part is
// written in a short transaction of its own. They are rebuilt with the list, so a reader sees
// them match the list.

inline constexpr std::size_t stationRowidBytes = 8;
inline constexpr std::size_t stationPlaceBytes = 4;
inline constexpr char searchFieldEnd = '\x1F';
// A multiple of the blocks a reader reads, so that no block lies across two parts.
inline constexpr std::size_t stationsPerOrderPart = 4096;
inline constexpr char searchStationEnd = '\x1E';

// Creates the tables when they are missing and then fills them from the stored list (a working
// copy made before they existed, or when the order was one row, which goes). Whether they are
// there; if not, `error` holds SQLite's message.
bool prepareStationListOrder(sqlite3* connection, std::string& error);

// Rebuilds the tables from StationList as it stands; meant for the transaction that stored the
// list. Whether that worked; on a failure `error` holds SQLite's message.
bool storeStationListOrder(sqlite3* connection, std::string& error);

// The same for the order tables of `tables`, from its list, writing in `pieces`: the list is read
// with no piece open, and the piece that holds the last writes is left open.
bool storeStationListOrder(sqlite3* connection, const StationListTables& tables,
                           WritePieces& pieces, std::string& error);

// Whether the store holds a table of that name.
bool tableExists(sqlite3* connection, const char* name);

// The statements that make the order tables of `tables` when they are missing.
std::string createStationListOrderTables(const StationListTables& tables);

// Empties the tables, as the list was emptied.
bool emptyStationListOrder(sqlite3* connection);
