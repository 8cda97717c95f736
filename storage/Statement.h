#pragma once

#include <sqlite3.h>

#include <optional>
#include <utility>

// Owns one prepared statement and finalizes it. A statement exists only prepared: where its SQL
// cannot be prepared there is none, and the connection's message says why.
class Statement {
public:
    static std::optional<Statement> prepare(sqlite3* connection, const char* sql) {
        sqlite3_stmt* handle = nullptr;
        if (connection == nullptr ||
            sqlite3_prepare_v2(connection, sql, -1, &handle, nullptr) != SQLITE_OK ||
            handle == nullptr) {
            sqlite3_finalize(handle);
            return std::nullopt;
        }
        return Statement(handle);
    }

    ~Statement() { sqlite3_finalize(_handle); }
    Statement(Statement&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Statement& operator=(Statement&& other) noexcept {
        std::swap(_handle, other._handle);
        return *this;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return _handle; }

private:
    explicit Statement(sqlite3_stmt* handle) : _handle(handle) {}

    sqlite3_stmt* _handle;
};
