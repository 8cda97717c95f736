#pragma once

struct sqlite3;

// One transaction on a connection: begun on construction, rolled back on destruction unless it
// was committed, so an early return never leaves half a change stored.
class Transaction {
public:
    explicit Transaction(sqlite3* connection);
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
