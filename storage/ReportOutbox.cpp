#include "ReportOutbox.h"

#include "StatementUse.h"

#include <QByteArray>
#include <QDebug>

#include <sqlite3.h>

#include <array>
#include <utility>

namespace {

const char* const createTable = "CREATE TABLE IF NOT EXISTS Outbox("
                                "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "body TEXT NOT NULL, "
                                "employeeID TEXT NOT NULL, "
                                "created TEXT NOT NULL, "
                                "attempts INTEGER NOT NULL DEFAULT 0, "
                                "lastFailure TEXT NOT NULL DEFAULT '')";

const char* const columns = "id, body, employeeID, created, attempts, lastFailure";

void logSQLiteError(const char* what, sqlite3* connection) {
    qWarning().noquote() << QStringLiteral("Error:outbox %1:%2")
                                .arg(QLatin1String(what),
                                     QString::fromUtf8(sqlite3_errmsg(connection)));
}

bool inWriteAheadLogMode(sqlite3* connection) {
    sqlite3_stmt* mode = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(connection, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
        wal = text && sqlite3_stricmp(text, "wal") == 0;
    }
    sqlite3_finalize(mode);
    return wal;
}

} // namespace

ReportOutbox::ReportOutbox(sqlite3* connection) : _connection(connection) {
    if (_connection == nullptr) {
        return;
    }
    // A report counts as written (the screen clears its entries, its request starts) only once
    // its commit is on the disk: with a write-ahead log, FULL syncs the log at every commit;
    // with a rollback journal, only EXTRA also syncs the journal's removal, which commits.
    const char* const durable =
        inWriteAheadLogMode(_connection) ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA";
    if (sqlite3_exec(_connection, durable, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(_connection, createTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        logSQLiteError("create", _connection);
        return;
    }
    const QByteArray selectAll =
        QByteArrayLiteral("SELECT ") + columns + QByteArrayLiteral(" FROM Outbox ORDER BY id");
    const QByteArray selectOldest = selectAll + QByteArrayLiteral(" LIMIT 1");
    const std::array<std::pair<Statement*, const char*>, 6> statements{{
        {&_insert, "INSERT INTO Outbox(body, employeeID, created) VALUES(?, ?, ?)"},
        {&_selectAll, selectAll.constData()},
        {&_selectOldest, selectOldest.constData()},
        {&_count, "SELECT count(*) FROM Outbox"},
        {&_remove, "DELETE FROM Outbox WHERE id = ?"},
        {&_failure, "UPDATE Outbox SET attempts = attempts + 1, lastFailure = ? WHERE id = ?"},
    }};
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v2(_connection, sql, -1, statement->slot(), nullptr) != SQLITE_OK) {
            logSQLiteError("prepare", _connection);
            return;
        }
    }
    _ready = true;
}

std::optional<std::int64_t> ReportOutbox::Add(const QString& body, const QString& employeeID,
                                              const QDateTime& created) {
    if (!_ready) {
        return std::nullopt;
    }
    const bool written = [&] {
        StatementUse use(_insert.get());
        use.bind(1, body);
        use.bind(2, employeeID);
        use.bind(3, created.toUTC().toString(Qt::ISODateWithMs));
        return use.step() == SQLITE_DONE;
    }();
    if (!written) {
        logSQLiteError("insert", _connection);
        return std::nullopt;
    }
    return sqlite3_last_insert_rowid(_connection);
}

std::vector<OutboxReport> ReportOutbox::read(sqlite3_stmt* statement) {
    std::vector<OutboxReport> reports;
    StatementUse use(statement);
    while (use.step() == SQLITE_ROW) {
        OutboxReport report;
        report.id = use.int64(0);
        report.body = use.text(1);
        report.employeeID = use.text(2);
        report.created = QDateTime::fromString(use.text(3), Qt::ISODateWithMs);
        report.attempts = static_cast<int>(use.int64(4));
        report.lastFailure = use.text(5);
        reports.push_back(std::move(report));
    }
    return reports;
}

std::vector<OutboxReport> ReportOutbox::Waiting() {
    return _ready ? read(_selectAll.get()) : std::vector<OutboxReport>();
}

std::optional<OutboxReport> ReportOutbox::Oldest() {
    if (!_ready) {
        return std::nullopt;
    }
    std::vector<OutboxReport> oldest = read(_selectOldest.get());
    if (oldest.empty()) {
        return std::nullopt;
    }
    return std::move(oldest.front());
}

int ReportOutbox::Count() {
    if (!_ready) {
        return 0;
    }
    StatementUse use(_count.get());
    return use.step() == SQLITE_ROW ? static_cast<int>(use.int64(0)) : 0;
}

bool ReportOutbox::Remove(std::int64_t id) {
    return write(_remove, "delete", id, nullptr);
}

bool ReportOutbox::RecordFailure(std::int64_t id, const QString& failure) {
    return write(_failure, "failure", id, &failure);
}

// The statement takes the text (when there is one) first and the id last.
bool ReportOutbox::write(Statement& statement, const char* what, std::int64_t id,
                         const QString* text) {
    if (!_ready) {
        return false;
    }
    StatementUse use(statement.get());
    int index = 1;
    if (text) {
        use.bind(index++, *text);
    }
    use.bind(index, id);
    if (use.step() != SQLITE_DONE) {
        logSQLiteError(what, _connection);
        return false;
    }
    return true;
}
