#include "Transaction.h"

#include <sqlite3.h>

Transaction::Transaction(sqlite3* connection) : _connection(connection) {
    // IMMEDIATE takes the write lock now, so the refresh cannot fail half-way on a lock.
    _active = sqlite3_exec(_connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

Transaction::~Transaction() {
    if (_active) {
        sqlite3_exec(_connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool Transaction::commit() {
    if (!_active) {
        return false;
    }
    if (sqlite3_exec(_connection, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        _active = false;
        return true;
    }
    return false;
}
