#include "PriceStore.h"

#include <QtGlobal>

#include <sqlite3.h>

#include <cmath>

namespace {

constexpr int seededVersion = 1;

// Columns without a declared type ("id", "afstand", "beloeb", "kortnr" of the related stations)
// keep a number a number and a text a text, as the demo data gives them.
constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS stations (
    kortnr INTEGER PRIMARY KEY, position INTEGER NOT NULL, id, bkonto TEXT NOT NULL,
    firma TEXT NOT NULL, segment TEXT NOT NULL, adresse TEXT NOT NULL, postnr TEXT NOT NULL,
    bynavn TEXT NOT NULL, afstand, l_pris_92 TEXT NOT NULL, l_pris_diesel TEXT NOT NULL,
    p_pris_bf92 TEXT NOT NULL, p_prisdiesel TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS competitors (
    kortnr INTEGER PRIMARY KEY, id, bkonto TEXT NOT NULL UNIQUE, firma TEXT NOT NULL,
    adresse TEXT NOT NULL, postnr TEXT NOT NULL, bynavn TEXT NOT NULL,
    ind_pris_bf92 TEXT NOT NULL, ind_pris_diesel TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS station_competitors (
    station INTEGER NOT NULL REFERENCES stations, position INTEGER NOT NULL,
    competitor INTEGER NOT NULL REFERENCES competitors, afstand,
    PRIMARY KEY (station, position), UNIQUE (station, competitor));
CREATE TABLE IF NOT EXISTS employees (
    loennr TEXT PRIMARY KEY, resultat TEXT NOT NULL, station INTEGER REFERENCES stations,
    with_validations INTEGER NOT NULL, salt BLOB NOT NULL, iterations INTEGER NOT NULL,
    hash BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS employee_stations (
    loennr TEXT NOT NULL REFERENCES employees, position INTEGER NOT NULL, kortnr,
    PRIMARY KEY (loennr, position));
CREATE TABLE IF NOT EXISTS validations (position INTEGER PRIMARY KEY, navn TEXT NOT NULL, beloeb);
CREATE TABLE IF NOT EXISTS reports (
    id INTEGER PRIMARY KEY, received_at TEXT NOT NULL, employee TEXT, body BLOB NOT NULL,
    resultat TEXT NOT NULL, idempotency_key TEXT);
CREATE TABLE IF NOT EXISTS requests (
    id INTEGER PRIMARY KEY, received_at TEXT NOT NULL, method TEXT NOT NULL, path TEXT NOT NULL,
    content_type TEXT, content_length TEXT, body_length INTEGER NOT NULL);
)sql";

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            qWarning("price store: cannot prepare statement: %s", sqlite3_errmsg(db));
            _statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        sqlite3_bind_text(_statement, index, bytes.constData(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
    }
    void bind(int index, qint64 number) { sqlite3_bind_int64(_statement, index, number); }
    void bindBlob(int index, const QByteArray& bytes) {
        sqlite3_bind_blob(_statement, index, bytes.constData(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
    }
    void bind(int index, const std::optional<QString>& text) {
        if (text) {
            bind(index, *text);
        } else {
            sqlite3_bind_null(_statement, index);
        }
    }
    void bind(int index, const std::optional<qint64>& number) {
        if (number) {
            bind(index, *number);
        } else {
            sqlite3_bind_null(_statement, index);
        }
    }
    // A JSON number or text, keeping which of the two it is.
    void bind(int index, const QJsonValue& value) {
        if (value.isString()) {
            bind(index, value.toString());
        } else if (value.isDouble()) {
            const double number = value.toDouble();
            if (std::trunc(number) == number && std::abs(number) < 9e15) {
                bind(index, static_cast<qint64>(number));
            } else {
                sqlite3_bind_double(_statement, index, number);
            }
        } else {
            sqlite3_bind_null(_statement, index);
        }
    }

    // SQLITE_ROW, SQLITE_DONE or an error, which is logged.
    int step() {
        const int result = sqlite3_step(_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE) {
            qWarning("price store: statement failed: %s", sqlite3_errmsg(_db));
        }
        return result;
    }
    bool run() { return step() == SQLITE_DONE; }
    void reset() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }

    bool isNull(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }
    QString text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return QString::fromUtf8(bytes, sqlite3_column_bytes(_statement, column));
    }
    std::optional<QString> optionalText(int column) const {
        if (isNull(column)) {
            return std::nullopt;
        }
        return text(column);
    }
    qint64 integer(int column) const { return sqlite3_column_int64(_statement, column); }
    QByteArray blob(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement, column));
        return QByteArray(bytes, sqlite3_column_bytes(_statement, column));
    }
    QJsonValue value(int column) const {
        switch (sqlite3_column_type(_statement, column)) {
        case SQLITE_INTEGER:
            return QJsonValue(integer(column));
        case SQLITE_FLOAT:
            return QJsonValue(sqlite3_column_double(_statement, column));
        case SQLITE_NULL:
            return QJsonValue(QJsonValue::Null);
        default:
            return QJsonValue(text(column));
        }
    }

private:
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

// Rolls back unless committed, so a failure half-way leaves the store as it was.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : _db(db) {
        _open = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!_open) {
            qWarning("price store: cannot begin a transaction: %s", sqlite3_errmsg(db));
        }
    }
    ~Transaction() {
        if (_open) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isOpen() const { return _open; }
    bool commit() {
        if (!_open) {
            return false;
        }
        _open = false;
        if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            qWarning("price store: cannot commit: %s", sqlite3_errmsg(_db));
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        return true;
    }

private:
    sqlite3* _db;
    bool _open = false;
};

// Own stations and competitors are both selected with these six columns first.
WireStation readStationColumns(const Statement& row) {
    WireStation station;
    station.id = row.value(0);
    station.bkonto = row.text(1);
    station.firma = row.text(2);
    station.adresse = row.text(3);
    station.postnr = row.text(4);
    station.by = row.text(5);
    return station;
}

WireStation readCompetitorColumns(const Statement& row) {
    WireStation station = readStationColumns(row);
    station.reportedPriceBF92 = row.text(6);
    station.reportedPriceDiesel = row.text(7);
    station.afstand = row.value(8);
    return station;
}

} // namespace

std::unique_ptr<PriceStore> PriceStore::open(const QString& path, bool create, QString* error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        *error =
            QStringLiteral("cannot open %1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<PriceStore> store(new PriceStore(db));
    // The listing commands read while the service writes; WAL lets them do so without waiting.
    sqlite3_busy_timeout(db, 5000);
    if (!store->execute("PRAGMA journal_mode=WAL") ||
        !store->execute("PRAGMA synchronous=NORMAL") || !store->execute("PRAGMA foreign_keys=ON")) {
        *error =
            QStringLiteral("cannot set up %1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db)));
        return nullptr;
    }
    if (create && !store->execute(schema)) {
        *error = QStringLiteral("cannot create the tables of %1: %2")
                     .arg(path, QString::fromUtf8(sqlite3_errmsg(db)));
        return nullptr;
    }
    Statement check(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                        "('stations', 'reports', 'requests')");
    if (check.step() != SQLITE_ROW || check.integer(0) != 3) {
        *error = QStringLiteral("%1 is not a price service store").arg(path);
        return nullptr;
    }
    // A store made before reports carried a key gets the column; one report per key.
    Statement keyColumn(db, "SELECT count(*) FROM pragma_table_info('reports') WHERE name = "
                            "'idempotency_key'");
    if (keyColumn.step() != SQLITE_ROW ||
        (keyColumn.integer(0) == 0 &&
         !store->execute("ALTER TABLE reports ADD COLUMN idempotency_key TEXT")) ||
        !store->execute("CREATE UNIQUE INDEX IF NOT EXISTS reports_by_key ON "
                        "reports(idempotency_key)")) {
        *error = QStringLiteral("cannot set up the reports of %1").arg(path);
        return nullptr;
    }
    return store;
}

PriceStore::PriceStore(sqlite3* db) : _db(db) {}

PriceStore::~PriceStore() {
    sqlite3_close(_db);
}

bool PriceStore::execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        qWarning("price store: %s", message ? message : "statement failed");
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool PriceStore::isSeeded() {
    const std::lock_guard lock(_mutex);
    Statement version(_db, "PRAGMA user_version");
    return version.step() == SQLITE_ROW && version.integer(0) == seededVersion;
}

bool PriceStore::seed(const DemoData& data, const QList<PasswordHash>& hashes, QString* error) {
    const std::lock_guard lock(_mutex);
    if (hashes.size() != data.employees.size()) {
        *error = QStringLiteral("one password hash per employee is needed");
        return false;
    }
    Transaction transaction(_db);
    Statement station(_db, "INSERT INTO stations (kortnr, position, id, bkonto, firma, segment, "
                           "adresse, postnr, bynavn, afstand, l_pris_92, l_pris_diesel, "
                           "p_pris_bf92, p_prisdiesel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)");
    Statement competitor(_db, "INSERT INTO competitors (kortnr, id, bkonto, firma, adresse, "
                              "postnr, bynavn, ind_pris_bf92, ind_pris_diesel) VALUES (?, ?, ?, "
                              "?, ?, ?, ?, ?, ?)");
    Statement link(_db, "INSERT INTO station_competitors (station, position, competitor, afstand) "
                        "VALUES (?, ?, ?, ?)");
    Statement employee(_db, "INSERT INTO employees (loennr, resultat, station, with_validations, "
                            "salt, iterations, hash) VALUES (?, ?, ?, ?, ?, ?, ?)");
    Statement related(_db,
                      "INSERT INTO employee_stations (loennr, position, kortnr) VALUES (?, ?, ?)");
    Statement validation(_db, "INSERT INTO validations (position, navn, beloeb) VALUES (?, ?, ?)");
    bool ok = transaction.isOpen();
    for (const CompetitorStation& c : data.competitors) {
        competitor.reset();
        competitor.bind(1, c.kortnr);
        competitor.bind(2, c.id);
        competitor.bind(3, c.bkonto);
        competitor.bind(4, c.firma);
        competitor.bind(5, c.adresse);
        competitor.bind(6, c.postnr);
        competitor.bind(7, c.by);
        competitor.bind(8, c.reportedPriceBF92);
        competitor.bind(9, c.reportedPriceDiesel);
        ok = ok && competitor.run();
    }
    for (qsizetype i = 0; i < data.stations.size(); ++i) {
        const OwnStation& s = data.stations[i];
        station.reset();
        station.bind(1, s.kortnr);
        station.bind(2, static_cast<qint64>(i));
        station.bind(3, s.id);
        station.bind(4, s.bkonto);
        station.bind(5, s.firma);
        station.bind(6, s.segment);
        station.bind(7, s.adresse);
        station.bind(8, s.postnr);
        station.bind(9, s.by);
        station.bind(10, s.afstand);
        station.bind(11, s.listPriceBF92);
        station.bind(12, s.listPriceDiesel);
        station.bind(13, s.pumpPriceBF92);
        station.bind(14, s.pumpPriceDiesel);
        ok = ok && station.run();
        for (qsizetype k = 0; k < s.competitors.size(); ++k) {
            link.reset();
            link.bind(1, s.kortnr);
            link.bind(2, static_cast<qint64>(k));
            link.bind(3, s.competitors[k].kortnr);
            link.bind(4, s.competitors[k].afstand);
            ok = ok && link.run();
        }
    }
    for (qsizetype i = 0; i < data.employees.size(); ++i) {
        const DemoEmployee& e = data.employees[i];
        employee.reset();
        employee.bind(1, e.loennr);
        employee.bind(2, e.resultat);
        employee.bind(3, e.station);
        employee.bind(4, static_cast<qint64>(e.withValidations ? 1 : 0));
        employee.bindBlob(5, hashes[i].salt);
        employee.bind(6, static_cast<qint64>(hashes[i].iterations));
        employee.bindBlob(7, hashes[i].hash);
        ok = ok && employee.run();
        for (qsizetype k = 0; k < e.relatedStations.size(); ++k) {
            related.reset();
            related.bind(1, e.loennr);
            related.bind(2, static_cast<qint64>(k));
            related.bind(3, e.relatedStations[k]);
            ok = ok && related.run();
        }
    }
    for (qsizetype i = 0; i < data.validations.size(); ++i) {
        validation.reset();
        validation.bind(1, static_cast<qint64>(i));
        validation.bind(2, data.validations[i].navn);
        validation.bind(3, data.validations[i].beloeb);
        ok = ok && validation.run();
    }
    const QString version = QStringLiteral("PRAGMA user_version = %1").arg(seededVersion);
    ok = ok && execute(version.toUtf8().constData()) && transaction.commit();
    if (!ok) {
        *error =
            QStringLiteral("cannot store the demo data: ") + QString::fromUtf8(sqlite3_errmsg(_db));
    }
    return ok;
}

QList<StationListEntry> PriceStore::stationList() {
    const std::lock_guard lock(_mutex);
    Statement rows(_db, "SELECT kortnr, adresse, bynavn, segment FROM stations ORDER BY position");
    QList<StationListEntry> entries;
    while (rows.step() == SQLITE_ROW) {
        entries.append({rows.integer(0), rows.text(1), rows.text(2), rows.text(3)});
    }
    return entries;
}

WireStation PriceStore::readOwnStation(qint64 kortnr, bool* found) {
    Statement row(_db, "SELECT id, bkonto, firma, adresse, postnr, bynavn, afstand, l_pris_92, "
                       "l_pris_diesel, p_pris_bf92, p_prisdiesel FROM stations WHERE kortnr = ?");
    row.bind(1, kortnr);
    *found = row.step() == SQLITE_ROW;
    if (!*found) {
        return WireStation();
    }
    WireStation station = readStationColumns(row);
    station.afstand = row.value(6);
    station.listPriceBF92 = row.text(7);
    station.listPriceDiesel = row.text(8);
    station.pumpPriceBF92 = row.text(9);
    station.pumpPriceDiesel = row.text(10);
    return station;
}

std::optional<StationData> PriceStore::stationData(qint64 kortnr) {
    const std::lock_guard lock(_mutex);
    bool found = false;
    StationData data{readOwnStation(kortnr, &found), {}};
    if (!found) {
        return std::nullopt;
    }
    Statement rows(_db, "SELECT c.id, c.bkonto, c.firma, c.adresse, c.postnr, c.bynavn, "
                        "c.ind_pris_bf92, c.ind_pris_diesel, l.afstand FROM station_competitors l "
                        "JOIN competitors c ON c.kortnr = l.competitor WHERE l.station = ? "
                        "ORDER BY l.position");
    rows.bind(1, kortnr);
    while (rows.step() == SQLITE_ROW) {
        data.competitors.append(readCompetitorColumns(rows));
    }
    return data;
}

std::optional<EmployeeAccount> PriceStore::employee(const QString& loennr) {
    const std::lock_guard lock(_mutex);
    Statement row(_db, "SELECT loennr, resultat, station, with_validations, salt, iterations, hash "
                       "FROM employees WHERE loennr = ?");
    row.bind(1, loennr);
    if (row.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    EmployeeAccount account;
    account.loennr = row.text(0);
    account.resultat = row.text(1);
    if (!row.isNull(2)) {
        account.station = row.integer(2);
    }
    account.withValidations = row.integer(3) != 0;
    account.password = {row.blob(4), static_cast<int>(row.integer(5)), row.blob(6)};
    Statement related(_db,
                      "SELECT kortnr FROM employee_stations WHERE loennr = ? ORDER BY position");
    related.bind(1, loennr);
    while (related.step() == SQLITE_ROW) {
        account.relatedStations.append(related.value(0));
    }
    return account;
}

QList<Validation> PriceStore::validations() {
    const std::lock_guard lock(_mutex);
    Statement rows(_db, "SELECT navn, beloeb FROM validations ORDER BY position");
    QList<Validation> result;
    while (rows.step() == SQLITE_ROW) {
        result.append({rows.text(0), rows.value(1)});
    }
    return result;
}

bool PriceStore::hasStation(qint64 kortnr) {
    const std::lock_guard lock(_mutex);
    Statement row(_db, "SELECT 1 FROM stations WHERE kortnr = ?");
    row.bind(1, kortnr);
    return row.step() == SQLITE_ROW;
}

QSet<QString> PriceStore::competitorAccounts(qint64 kortnr) {
    const std::lock_guard lock(_mutex);
    Statement rows(_db, "SELECT c.bkonto FROM station_competitors l JOIN competitors c ON "
                        "c.kortnr = l.competitor WHERE l.station = ?");
    rows.bind(1, kortnr);
    QSet<QString> accounts;
    while (rows.step() == SQLITE_ROW) {
        accounts.insert(rows.text(0));
    }
    return accounts;
}

std::optional<ReportRecord> PriceStore::storeReport(const ReportRecord& report,
                                                    const QList<CompetitorPriceUpdate>& updates) {
    const std::lock_guard lock(_mutex);
    if (report.key) {
        Statement earlier(_db, "SELECT received_at, employee, body, resultat, idempotency_key "
                               "FROM reports WHERE idempotency_key = ?");
        earlier.bind(1, report.key);
        if (earlier.step() == SQLITE_ROW) {
            return ReportRecord{earlier.text(0), earlier.optionalText(1), earlier.blob(2),
                                earlier.text(3), earlier.optionalText(4)};
        }
    }
    Transaction transaction(_db);
    Statement insert(_db, "INSERT INTO reports (received_at, employee, body, resultat, "
                          "idempotency_key) VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, report.receivedAt);
    insert.bind(2, report.employee);
    insert.bindBlob(3, report.body);
    insert.bind(4, report.resultat);
    insert.bind(5, report.key);
    bool ok = transaction.isOpen() && insert.run();
    Statement bf92(_db, "UPDATE competitors SET ind_pris_bf92 = ? WHERE bkonto = ?");
    Statement diesel(_db, "UPDATE competitors SET ind_pris_diesel = ? WHERE bkonto = ?");
    for (const CompetitorPriceUpdate& update : updates) {
        if (update.priceBF92) {
            bf92.reset();
            bf92.bind(1, *update.priceBF92);
            bf92.bind(2, update.bkonto);
            ok = ok && bf92.run();
        }
        if (update.priceDiesel) {
            diesel.reset();
            diesel.bind(1, *update.priceDiesel);
            diesel.bind(2, update.bkonto);
            ok = ok && diesel.run();
        }
    }
    if (!ok || !transaction.commit()) {
        return std::nullopt;
    }
    return report;
}

QList<ReportRecord> PriceStore::reports() {
    const std::lock_guard lock(_mutex);
    Statement rows(_db, "SELECT received_at, employee, body, resultat, idempotency_key FROM "
                        "reports ORDER BY id");
    QList<ReportRecord> result;
    while (rows.step() == SQLITE_ROW) {
        result.append(
            {rows.text(0), rows.optionalText(1), rows.blob(2), rows.text(3), rows.optionalText(4)});
    }
    return result;
}

bool PriceStore::recordRequest(const RequestRecord& request) {
    const std::lock_guard lock(_mutex);
    Statement insert(_db, "INSERT INTO requests (received_at, method, path, content_type, "
                          "content_length, body_length) VALUES (?, ?, ?, ?, ?, ?)");
    insert.bind(1, request.receivedAt);
    insert.bind(2, request.method);
    insert.bind(3, request.path);
    insert.bind(4, request.contentType);
    insert.bind(5, request.contentLength);
    insert.bind(6, request.bodyLength);
    return insert.run();
}

QList<RequestRecord> PriceStore::requests() {
    const std::lock_guard lock(_mutex);
    Statement rows(_db, "SELECT received_at, method, path, content_type, content_length, "
                        "body_length FROM requests ORDER BY id");
    QList<RequestRecord> result;
    while (rows.step() == SQLITE_ROW) {
        result.append({rows.text(0), rows.text(1), rows.text(2), rows.optionalText(3),
                       rows.optionalText(4), rows.integer(5)});
    }
    return result;
}
