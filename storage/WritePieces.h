#pragma once

#include "Checkpoints.h"
#include "Transaction.h"

#include <chrono>
#include <optional>

struct sqlite3;

// A long write made as a row of short transactions, each ended once it has run for its budget,
// so that no other writer of the database waits longer than about one piece. The pieces need not
// reach the disk one by one (synchronous=NORMAL while they run: with the write-ahead log a crash
// loses the last pieces, never the database's consistency); what they build must therefore be
// invisible to readers until one last transaction of the caller's makes it count.
class WritePieces {
public:
    explicit WritePieces(sqlite3* connection,
                         std::chrono::microseconds budget = std::chrono::milliseconds(2));
    // Rolls back a piece still open, checkpoints the log, and gives the connection back its
    // synchronous setting.
    ~WritePieces();
    WritePieces(const WritePieces&) = delete;
    WritePieces& operator=(const WritePieces&) = delete;

    // Opens a piece unless one is open; whether one is.
    bool begin();
    // Ends the open piece once its budget is spent and opens the next; whether one is open.
    bool next();
    // Commits the open piece, if any, and lets a waiting writer go first; whether that worked.
    bool end();

private:
    sqlite3* _connection;
    std::chrono::microseconds _budget;
    // A checkpoint after every piece (once the log is long) writes and syncs the database file
    // over and over, and the screens' durable commits meanwhile wait longer for the disk; the
    // one at the end does the same work once.
    CheckpointsDeferred _checkpointsDeferred;
    std::optional<Transaction> _piece;
    std::chrono::steady_clock::time_point _pieceBegan;
    int _synchronous = -1;
};
