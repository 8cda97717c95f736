/*
 * Keeps price reports in an SQLite table and moves each from waiting to an ended status, until it
 * is pruned. The constructor sets how commits reach the disk, brings the table up to date and
 * prepares the statements; only when all of that worked do the other methods touch the table, and
 * otherwise they answer with nothing, zero or false. Queries share one column list and one row
 * reader, and changes share one check of their result. Times are stored as text that sorts
 * chronologically, which the queries and the pruning rely on.
 */
#include "ReportOutbox.h"

#include "StatementUse.h"

#include <QByteArray>
#include <QDebug>
#include <QSet>
#include <QUrlQuery>
#include <QUuid>

#include <sqlite3.h>

#include <array>
#include <utility>

namespace {

// Only the table's first columns; a new table gets the others through `addedColumns` as well.
// AUTOINCREMENT never hands out the id of a deleted row again, so ordering by id stays ordering by
// age after pruning.
const char* const createTable = "CREATE TABLE IF NOT EXISTS Outbox("
                                "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "body TEXT NOT NULL, "
                                "employeeID TEXT NOT NULL, "
                                "created TEXT NOT NULL, "
                                "attempts INTEGER NOT NULL DEFAULT 0, "
                                "lastFailure TEXT NOT NULL DEFAULT '')";

// The columns added since the table was first made, each with what an older row gets.
const std::array<std::pair<const char*, const char*>, 5> addedColumns{{
    {"stationID", "TEXT NOT NULL DEFAULT ''"},
    {"reportKey", "TEXT NOT NULL DEFAULT ''"},
    {"status", "TEXT NOT NULL DEFAULT 'waiting'"},
    {"settled", "TEXT NOT NULL DEFAULT ''"},
    {"noticed", "INTEGER NOT NULL DEFAULT 0"},
}};

// The order is fixed by `read`, which takes the fields by position, 0 to 10. Columns are named
// rather than selected with "*", because added ones stand at the table's end.
const char* const columns = "id, body, employeeID, stationID, created, reportKey, attempts, "
                            "lastFailure, status, settled, noticed";

// These names are stored in the rows, and the SQL below spells out 'waiting' itself, so renaming
// one means changing the statements and the existing rows too.
constexpr std::array<std::pair<ReportStatus, const char*>, 4> statusNames{{
    {ReportStatus::Waiting, "waiting"},
    {ReportStatus::Received, "received"},
    {ReportStatus::Refused, "refused"},
    {ReportStatus::GivenUp, "givenUp"},
}};

QString statusName(ReportStatus status) {
    for (const auto& [value, name] : statusNames) {
        if (value == status) {
            return QString::fromLatin1(name);
        }
    }
    return QString();
}

// A status that cannot be read counts as waiting: the report is sent rather than lost.
ReportStatus statusNamed(const QString& text) {
    for (const auto& [value, name] : statusNames) {
        if (text == QLatin1String(name)) {
            return value;
        }
    }
    return ReportStatus::Waiting;
}

// UTC, milliseconds and a fixed layout let SQL compare times as text: "09:59:59.999Z" sorts before
// "10:00:00.000Z" on the same day. An invalid time becomes empty text, which sorts before every
// real one.
QString timeText(const QDateTime& time) {
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs) : QString();
}

// The body is read as a URL query; one without the field gives empty text.
QString stationOf(const QString& body) {
    return QUrlQuery(body).queryItemValue(QStringLiteral("ss_kortnr"), QUrl::FullyDecoded);
}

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
    return use.step() == SQLITE_ROW && use.text(0).compare(u"wal", Qt::CaseInsensitive) == 0;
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
    // The synchronous setting belongs to the connection, so it also governs other writes made
    // through it.
    if (sqlite3_exec(_connection, durable, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(_connection, createTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        logSQLiteError("create", _connection);
        return;
    }
    // Must come before the index and the statements: both name columns that an older table lacks,
    // and SQLite refuses them until the columns exist.
    if (!addMissingColumns()) {
        return;
    }
    // Ended reports are kept for days beside the waiting ones: the count and the oldest waiting
    // report, read at every report made, are found through the index instead of by a scan.
    if (sqlite3_exec(_connection, "CREATE INDEX IF NOT EXISTS OutboxByStatus ON Outbox(status)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        logSQLiteError("index", _connection);
        return;
    }
    const QByteArray select = QByteArrayLiteral("SELECT ") + columns + " FROM Outbox ";
    const QByteArray selectAll = select + "WHERE status = 'waiting' ORDER BY id";
    const QByteArray selectOldest = selectAll + " LIMIT 1";
    const QByteArray madeBy =
        select + "WHERE employeeID = ? AND created >= ? ORDER BY created DESC, id DESC";
    const QByteArray unnoticed =
        select + "WHERE employeeID = ? AND status != 'waiting' AND noticed = 0 ORDER BY id";
    // The list holds bare pointers into the byte arrays above, which therefore have to live until
    // the loop below is done.
    const std::array<std::pair<std::optional<Statement>*, const char*>, 10> statements{{
        {&_insert, "INSERT INTO Outbox(body, employeeID, stationID, created, reportKey) "
                   "VALUES(?, ?, ?, ?, ?)"},
        {&_selectAll, selectAll.constData()},
        {&_selectOldest, selectOldest.constData()},
        {&_count, "SELECT count(*) FROM Outbox WHERE status = 'waiting'"},
        {&_madeBy, madeBy.constData()},
        {&_unnoticed, unnoticed.constData()},
        {&_settle, "UPDATE Outbox SET status = ?, settled = ?, noticed = ? WHERE id = ?"},
        {&_noticed, "UPDATE Outbox SET noticed = 1 WHERE id = ?"},
        {&_failure, "UPDATE Outbox SET attempts = attempts + 1, lastFailure = ? WHERE id = ?"},
        {&_prune, "DELETE FROM Outbox WHERE status != 'waiting' AND settled < ?"},
    }};
    for (const auto& [statement, sql] : statements) {
        *statement = Statement::prepare(_connection, sql);
        if (!*statement) {
            logSQLiteError("prepare", _connection);
            return;
        }
    }
    // Set only when every statement is prepared, so the methods that check it may dereference the
    // optionals without a further test.
    _ready = true;
}

bool ReportOutbox::addMissingColumns() {
    // Filled before anything is altered, so it still tells, after the loop, whether `reportKey`
    // was missing at the start. The random key is computed per row, so older reports each get
    // their own.
    QSet<QString> present;
    if (std::optional<Statement> info =
            Statement::prepare(_connection, "PRAGMA table_info(Outbox)")) {
        StatementUse use(*info);
        while (use.step() == SQLITE_ROW) {
            present.insert(use.text(1));
        }
    }
    for (const auto& [name, definition] : addedColumns) {
        if (present.contains(QLatin1String(name))) {
            continue;
        }
        const QByteArray alter =
            QByteArrayLiteral("ALTER TABLE Outbox ADD COLUMN ") + name + ' ' + definition;
        if (sqlite3_exec(_connection, alter.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            logSQLiteError("add column", _connection);
            return false;
        }
    }
    // A report written by an earlier version gets its key and station now, before it is sent.
    if (!present.contains(QStringLiteral("reportKey")) &&
        sqlite3_exec(
            _connection,
            "UPDATE Outbox SET reportKey = lower(hex(randomblob(16))) WHERE reportKey = ''",
            nullptr, nullptr, nullptr) != SQLITE_OK) {
        logSQLiteError("add keys", _connection);
        return false;
    }
    return true;
}

// Status, attempts and the other fields not given here come from the column defaults, so a new
// report starts out waiting with no failures.
std::optional<std::int64_t> ReportOutbox::Add(const QString& body, const QString& employeeID,
                                              const QDateTime& created, const QString& key) {
    if (!_ready) {
        return std::nullopt;
    }
    StatementUse use(*_insert);
    use.bind(1, body);
    use.bind(2, employeeID);
    use.bind(3, stationOf(body));
    use.bind(4, timeText(created));
    use.bind(5, key.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : key);
    if (!done(use, "insert")) {
        return std::nullopt;
    }
    // The id column is the table's rowid. The connection remembers only its latest insert, so this
    // has to be read before anything else inserts through it.
    return sqlite3_last_insert_rowid(_connection);
}

// Binds `values` as text to the statement's parameters in order, starting at 1, and turns each row
// into a report. An error while stepping ends the loop like the last row does, so the result may
// then be short.
std::vector<OutboxReport> ReportOutbox::read(Statement& statement,
                                             std::initializer_list<QString> values) {
    std::vector<OutboxReport> reports;
    StatementUse use(statement);
    int index = 1;
    for (const QString& value : values) {
        use.bind(index++, value);
    }
    while (use.step() == SQLITE_ROW) {
        OutboxReport report;
        report.id = use.int64(0);
        report.body = use.text(1);
        report.employeeID = use.text(2);
        report.stationID = use.text(3);
        // Rows that predate the station column hold its empty default; their station is taken from
        // the body instead.
        if (report.stationID.isEmpty()) {
            report.stationID = stationOf(report.body);
        }
        report.created = QDateTime::fromString(use.text(4), Qt::ISODateWithMs);
        report.key = use.text(5);
        report.attempts = static_cast<int>(use.int64(6));
        report.lastFailure = use.text(7);
        report.status = statusNamed(use.text(8));
        // Empty text parses to an invalid time, which is how a waiting report reads.
        report.settled = QDateTime::fromString(use.text(9), Qt::ISODateWithMs);
        report.noticed = use.int64(10) != 0;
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

// Zero also stands for an outbox that is not ready or a count that failed, so it does not prove
// that nothing waits.
int ReportOutbox::Count() {
    if (!_ready) {
        return 0;
    }
    StatementUse use(*_count);
    return use.step() == SQLITE_ROW ? static_cast<int>(use.int64(0)) : 0;
}

// Takes reports of any status. An invalid `since` becomes empty text and so sets no lower limit.
std::vector<OutboxReport> ReportOutbox::MadeBy(const QString& employeeID, const QDateTime& since) {
    return _ready ? read(*_madeBy, {employeeID, timeText(since)}) : std::vector<OutboxReport>();
}

std::vector<OutboxReport> ReportOutbox::Unnoticed(const QString& employeeID) {
    return _ready ? read(*_unnoticed, {employeeID}) : std::vector<OutboxReport>();
}

// True means the update ran, not that a report had this id: an UPDATE that matches no row also
// ends in SQLITE_DONE. The same holds for the other changes by id. The earlier status is not
// checked, so settling again overwrites the first ending and its noticed flag.
bool ReportOutbox::Settle(std::int64_t id, ReportStatus status, const QDateTime& at, bool noticed) {
    if (!_ready) {
        return false;
    }
    StatementUse use(*_settle);
    use.bind(1, statusName(status));
    use.bind(2, timeText(at));
    use.bind(3, std::int64_t(noticed ? 1 : 0));
    use.bind(4, id);
    return done(use, "settle");
}

bool ReportOutbox::MarkNoticed(std::int64_t id) {
    if (!_ready) {
        return false;
    }
    StatementUse use(*_noticed);
    use.bind(1, id);
    return done(use, "noticed");
}

// The count is raised inside the SQL, with no read beforehand. The status is left alone, so a
// waiting report stays in line for another attempt.
bool ReportOutbox::RecordFailure(std::int64_t id, const QString& failure) {
    if (!_ready) {
        return false;
    }
    StatementUse use(*_failure);
    use.bind(1, failure);
    use.bind(2, id);
    return done(use, "failure");
}

// The statement's test on status is what protects waiting reports: their empty settled text sorts
// before any real time and would otherwise be deleted. A report that ended exactly at `before`
// stays.
bool ReportOutbox::Prune(const QDateTime& before) {
    if (!_ready) {
        return false;
    }
    StatementUse use(*_prune);
    use.bind(1, timeText(before));
    return done(use, "prune");
}

// Anything but SQLITE_DONE is a failure, a busy database or a refused row included. The message is
// logged at once, before another call on the connection can replace it.
bool ReportOutbox::done(StatementUse& use, const char* what) {
    if (use.step() != SQLITE_DONE) {
        logSQLiteError(what, _connection);
        return false;
    }
    return true;
}
