#pragma once

#include <sqlite3.h>

// Owns one prepared statement and finalizes it. An empty statement is one that is not prepared.
class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(_handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return _handle; }
    bool isPrepared() const { return _handle != nullptr; }

    // Where sqlite3_prepare_v2 puts the new handle; only for a statement that is still empty.
    sqlite3_stmt** slot() { return &_handle; }

    void finalize() {
        sqlite3_finalize(_handle);
        _handle = nullptr;
    }

private:
    sqlite3_stmt* _handle = nullptr;
};
