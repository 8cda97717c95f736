#pragma once

struct sqlite3;

// One transaction on a connection: begun on construction, rolled back on destruction unless it
// was committed, so an early return never leaves half a change stored.
class Transaction {
public:
    enum class Kind {
        // Takes the write lock at once (BEGIN IMMEDIATE), so a long write cannot fail half-way
        // on a lock.
        Write,
        // Takes no lock until it reads (BEGIN): its snapshot of the database starts with the
        // first read and lasts until the transaction ends.
        Read,
    };

    Transaction(sqlite3* connection, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return _active; }

    // Whether the changes were committed; on a failed commit everything is rolled back.
    bool commit();

private:
    sqlite3* _connection;
    bool _active = false;
};
