#pragma once

#include <string>

struct sqlite3;
class WritePieces;

// The spare set of the station list's tables (StationListTables.h): a refresh stores the new list
// there in short pieces while every reader goes on reading the shown set, and swaps the sets in
// one short transaction at the end. Until then the shown list is whole and untouched, whatever
// happens to the refresh (a failure, a crash, a kill); the favourites and the outbox are other
// tables and see none of it. Each function on failure leaves SQLite's message in `error`.

// Makes the spare tables when they are missing, with the shown list's columns and indexes.
bool prepareSpareStationList(sqlite3* connection, std::string& error);

// Empties the spare tables (of a refresh cut off, or of the list shown before the last one), in
// pieces, leaving none open.
bool emptySpareStationList(sqlite3* connection, WritePieces& pieces, std::string& error);

// In one transaction: the spare list and its order become the shown ones, and the shown ones the
// spare; the spare sections are copied over the shown.
bool swapInSpareStationList(sqlite3* connection, std::string& error);
