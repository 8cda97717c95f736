#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sqlite3.h>

#include <cstdint>

// One use of a prepared statement, from its reset to the end of the scope. On leaving, the
// statement is reset and its bindings cleared: a statement left on a row keeps a read lock on the
// connection that makes every other writer fail with "database is locked", and a binding must not
// point at text that is gone. An empty statement (never prepared) steps to SQLITE_MISUSE.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {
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
        sqlite3_bind_text(_statement, index, utf8.isNull() ? "" : utf8.constData(),
                          static_cast<int>(utf8.size()), SQLITE_STATIC);
    }

    void bind(int index, std::int64_t value) { sqlite3_bind_int64(_statement, index, value); }

    int step() { return sqlite3_step(_statement); }

    // A NULL column reads as empty text.
    QString text(int column) const {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        const int bytes = sqlite3_column_bytes(_statement, column);
        return utf8 == nullptr ? QString() : QString::fromUtf8(utf8, bytes);
    }
    std::int64_t int64(int column) const { return sqlite3_column_int64(_statement, column); }

private:
    sqlite3_stmt* _statement;
    QList<QByteArray> _texts;
};
