#include "Transaction.h"

#include <sqlite3.h>

Transaction::Transaction(sqlite3* connection, Kind kind) : _connection(connection) {
    const char* const begin = kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN";
    _active = sqlite3_exec(_connection, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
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
