#include "ReportOutbox.h"

#include "StatementUse.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>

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
    std::optional<Statement> mode = Statement::prepare(connection, "PRAGMA journal_mode");
    if (!mode) {
        return false;
    }
    StatementUse use(*mode);
    return use.step() == SQLITE_ROW &&
           use.text(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

} // namespace

ReportOutbox::ReportOutbox(sqlite3* connection) : _connection(connection) {
    if (_connection == nullptr) {
        return;
    }
    if (sqlite3_exec(_connection, createTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        logSQLiteError("create", _connection);
        return;
    }
    const QByteArray selectAll =
        QByteArrayLiteral("SELECT ") + columns + QByteArrayLiteral(" FROM Outbox ORDER BY id");
    const QByteArray selectOldest = selectAll + QByteArrayLiteral(" LIMIT 1");
    const std::array<std::pair<std::optional<Statement>*, const char*>, 6> statements{{
        {&_insert, "INSERT INTO Outbox(body, employeeID, created) VALUES(?, ?, ?)"},
        {&_selectAll, selectAll.constData()},
        {&_selectOldest, selectOldest.constData()},
        {&_count, "SELECT count(*) FROM Outbox"},
        {&_remove, "DELETE FROM Outbox WHERE id = ?"},
        {&_failure, "UPDATE Outbox SET attempts = attempts + 1, lastFailure = ? WHERE id = ?"},
    }};
    for (const auto& [statement, sql] : statements) {
        *statement = Statement::prepare(_connection, sql);
        if (!*statement) {
            logSQLiteError("prepare", _connection);
            return;
        }
    }
    if (inWriteAheadLogMode(_connection)) {
        _logFlush = std::make_unique<WriteAheadLogFlush>(
            QFile::decodeName(sqlite3_filename_wal(sqlite3_db_filename(_connection, "main"))));
    }
    _ready = true;
}

std::optional<std::int64_t> ReportOutbox::Add(const QString& body, const QString& employeeID,
                                              const QDateTime& created) {
    if (!_ready) {
        return std::nullopt;
    }
    // With a write-ahead log, committed without waiting for the disk, so that the report's
    // request starts at once; the log is flushed meanwhile. A crash of the app keeps the report
    // all the same, as the commit is whole in the log; a power cut before the flush has run
    // loses it, as it lost a report whose commit was still waiting for the disk. Without the log
    // (a file system that cannot share its index) the commit waits for the disk.
    if (_logFlush) {
        sqlite3_exec(_connection, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    const bool written = [&] {
        StatementUse use(*_insert);
        use.bind(1, body);
        use.bind(2, employeeID);
        use.bind(3, created.toUTC().toString(Qt::ISODateWithMs));
        return use.step() == SQLITE_DONE;
    }();
    if (!written) {
        logSQLiteError("insert", _connection);
    }
    if (_logFlush) {
        // The connection's other writes wait for the disk, as before.
        sqlite3_exec(_connection, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    if (!written) {
        return std::nullopt;
    }
    if (_logFlush) {
        _logFlush->request();
    }
    return sqlite3_last_insert_rowid(_connection);
}

void ReportOutbox::waitUntilOnDisk() {
    if (_logFlush) {
        _logFlush->waitUntilFlushed();
    }
}

std::vector<OutboxReport> ReportOutbox::read(Statement& statement) {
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
    return _ready ? read(*_selectAll) : std::vector<OutboxReport>();
}

std::optional<OutboxReport> ReportOutbox::Oldest() {
    if (!_ready) {
        return std::nullopt;
    }
    std::vector<OutboxReport> oldest = read(*_selectOldest);
    if (oldest.empty()) {
        return std::nullopt;
    }
    return std::move(oldest.front());
}

int ReportOutbox::Count() {
    if (!_ready) {
        return 0;
    }
    StatementUse use(*_count);
    return use.step() == SQLITE_ROW ? static_cast<int>(use.int64(0)) : 0;
}

bool ReportOutbox::Remove(std::int64_t id) {
    return write(_remove, "delete", id, nullptr);
}

bool ReportOutbox::RecordFailure(std::int64_t id, const QString& failure) {
    return write(_failure, "failure", id, &failure);
}

// The statement takes the text (when there is one) first and the id last.
bool ReportOutbox::write(std::optional<Statement>& statement, const char* what, std::int64_t id,
                         const QString* text) {
    if (!_ready) {
        return false;
    }
    StatementUse use(*statement);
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
