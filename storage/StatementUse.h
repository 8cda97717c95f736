#pragma once

#include "Statement.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

// One use of a prepared statement, from its reset to the end of the scope. On leaving, the
// statement is reset and its bindings cleared: a statement left on a row keeps a read lock on the
// connection that makes every other writer fail with "database is locked", and a binding must not
// point at text that is gone.
class StatementUse {
public:
    explicit StatementUse(Statement& statement) : _statement(statement.get()) {
        sqlite3_reset(_statement);
    }
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    // Bound as UTF-8 without a copy: the bytes are kept here until the scope ends. An empty text
    // is bound as empty text, never as NULL.
    void bind(int index, const QString& text) {
        const QByteArray& utf8 = _texts.emplace_back(text.toUtf8());
        bindBytes(index, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    }
    // Bound as text without a copy: the caller keeps `bytes` until the scope ends. Never NULL.
    void bindBytes(int index, std::string_view bytes) {
        sqlite3_bind_text(_statement, index, bytes.empty() ? "" : bytes.data(),
                          static_cast<int>(bytes.size()), SQLITE_STATIC);
    }
    void bind(int index, std::int64_t value) { sqlite3_bind_int64(_statement, index, value); }
    // Bound as a blob without a copy: the caller keeps `bytes` until the scope ends. Never NULL.
    void bindBlob(int index, std::string_view bytes) {
        sqlite3_bind_blob64(_statement, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                            SQLITE_STATIC);
    }
    // A blob of `size` zero bytes, to be written in place afterwards.
    void bindZeros(int index, std::size_t size) {
        sqlite3_bind_zeroblob64(_statement, index, size);
    }

    int step() { return sqlite3_step(_statement); }

    // A NULL column reads as empty text.
    QString text(int column) const {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        const int bytes = sqlite3_column_bytes(_statement, column);
        return utf8 == nullptr ? QString() : QString::fromUtf8(utf8, bytes);
    }
    // The column's text bytes, valid until the next step; empty for NULL.
    std::string_view textBytes(int column) const {
        return bytesOf(sqlite3_column_text(_statement, column), column);
    }
    // The column's blob bytes, valid until the next step; empty for NULL.
    std::string_view blob(int column) const {
        return bytesOf(sqlite3_column_blob(_statement, column), column);
    }
    std::int64_t int64(int column) const { return sqlite3_column_int64(_statement, column); }

private:
    // The column's bytes at `data`, as sqlite3_column_text or _blob gave them.
    std::string_view bytesOf(const void* data, int column) const {
        return data == nullptr ? std::string_view()
                               : std::string_view(static_cast<const char*>(data),
                                                  static_cast<std::size_t>(
                                                      sqlite3_column_bytes(_statement, column)));
    }

    sqlite3_stmt* _statement;
    QList<QByteArray> _texts;
};
