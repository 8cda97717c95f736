#include "SQLDataController.h"

#include "DocumentsDirectory.h"
#include "StatementUse.h"
#include "StationListOrderTables.h"
#include "Transaction.h"
#include "UnicodeLike.h"

#include <Installed.h>
#include <ShippedResources.h>
#include <TraceLog.h>

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sqlite3.h>

#include <array>
#include <string_view>

namespace {

// A statement handle of the store with its exact SQL, in the order in which they are prepared.
struct StatementText {
    Statement SQLDataController::*statement;
    const char* sql;
    bool logFailure;
};

void logLine(const QString& line) {
    qWarning().noquote() << line;
}

void logSQLiteError(const char* format, sqlite3* connection) {
    logLine(QString::asprintf(format, sqlite3_errmsg(connection)));
}

// Bound without a copy (SQLITE_STATIC): `utf8` outlives the step that reads it. An empty text is
// bound as empty text, never as NULL.
void bindText(sqlite3_stmt* statement, int index, const QByteArray& utf8) {
    sqlite3_bind_text(statement, index, utf8.isNull() ? "" : utf8.constData(),
                      static_cast<int>(utf8.size()), SQLITE_STATIC);
}

QString columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text == nullptr ? QString() : QString::fromUtf8(text, bytes);
}

// A write fails only on SQLITE_ERROR; any other result, a refused duplicate too, is success.
bool writeSucceeded(int result, const char* format, sqlite3* connection) {
    if (result == SQLITE_ERROR) {
        logSQLiteError(format, connection);
        return false;
    }
    return true;
}

constexpr int busyTimeoutMilliseconds = 5000;

// Copies `source` to `target` whole or not at all: the copy is written beside the target and
// takes its place only when complete, so a copy cut off (a full disk) leaves no working copy that
// a later start would keep. Writable by the user alone, whatever the source's mode. The error's
// description, or empty text.
QString copyWhole(const QString& source, const QString& target) {
    QFile shipped(source);
    if (!shipped.open(QIODevice::ReadOnly)) {
        return shipped.errorString();
    }
    const QByteArray content = shipped.readAll();
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly) ||
        !copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        copy.write(content) != content.size() || !copy.flush() || !copy.commit()) {
        return copy.errorString();
    }
    return {};
}

} // namespace

SQLDataController& SQLDataController::connection() {
    SQLDataController* const installed = Installed<SQLDataController>::current();
    if (!installed) {
        // Only the program can get this wrong: its owner installs the store before any screen.
        qFatal("SQLDataController: no store is installed");
    }
    return *installed;
}

SQLDataController::SQLDataController(const QString& documentsDirectory)
    : _documentsDirectory(documentsDirectory) {
    _dbPath = copyResource(QStringLiteral("appdb"), QStringLiteral("sqlite3"));
    // Never created here: an empty database in place of a copy that failed (a full disk) would
    // count as the working copy at every later start, and the shipped one would never come.
    // Each store is used by one thread only, so its connection needs no lock of its own around
    // every call (a few percent of reading a long list).
    const bool opened =
        sqlite3_open_v2(QFile::encodeName(_dbPath).constData(), &_connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
    if (!opened) {
        logLine(QStringLiteral("Error:open"));
    } else {
        registerUnicodeLike(_connection);
        // The station list is stored by a worker on a connection of its own: with write-ahead
        // logging the screens go on reading the old list meanwhile, and a write that meets the
        // worker's waits for it, for a bounded time, instead of failing at once.
        sqlite3_busy_timeout(_connection, busyTimeoutMilliseconds);
        sqlite3_exec(_connection, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (std::string error; !prepareStationListOrder(_connection, error)) {
            logLine(QString::asprintf("Error:prepare:%s", error.c_str()));
        }
    }
    // The working copy may predate the outbox; the outbox adds its table when missing.
    _outbox = std::make_unique<ReportOutbox>(opened ? _connection : nullptr);
    if (!PrepareStatements()) {
        logLine(QStringLiteral("PROBLEM: PrepareStatements failed!"));
    }
}

SQLDataController::~SQLDataController() {
    _outbox.reset();
    for (Statement* statement :
         {&_stmt_getAllFavorites, &_stmt_remove, &_stmt_insert_Favorites, &_stmt_insert_StationList,
          &_stmt_delete_StationList, &_stmt_select_StationList, &_stmt_search_StationList,
          &_stmt_select_Station, &_stmt_select_FirstLogin, &_stmt_insert_FirstLogin}) {
        statement->finalize();
    }
    sqlite3_close(_connection);
}

QString SQLDataController::copyResource(const QString& name, const QString& type) {
    const QString source = shippedResourcePath(name, type);
    const QString directory = dataDirectory(_documentsDirectory);
    const QString target = QStringLiteral("%1/%2.%3").arg(directory, name, type);

    createDirectoryIfMissing(directory);
    if (!QFileInfo::exists(target)) {
        const QString error = copyWhole(source, target);
        if (!error.isEmpty()) {
            logLine(QStringLiteral("Error: copying resource:%1\n").arg(error));
        }
    }
    return target;
}

bool SQLDataController::PrepareStatements() {
    static const std::array<StatementText, 10> statements{{
        {&SQLDataController::_stmt_getAllFavorites,
         "SELECT Favorites.id, Favorites.employeeID, Favorites.stationID, StationList.streetName, "
         "StationList.cityName, StationList.segment FROM Favorites, StationList where "
         "Favorites.employeeID = (?) and Favorites.stationID = StationList.shortID order by "
         "StationList.cityName, StationList.streetName",
         false},
        {&SQLDataController::_stmt_remove,
         "DELETE FROM Favorites WHERE stationID = $staID AND employeeID = $empID", true},
        {&SQLDataController::_stmt_insert_Favorites,
         "INSERT INTO Favorites(employeeID, stationID) VALUES(?, ?)", true},
        {&SQLDataController::_stmt_insert_StationList,
         "INSERT INTO StationList(shortID, streetName, cityName, segment) VALUES(?, ?, ?, ?)",
         true},
        {&SQLDataController::_stmt_delete_StationList, "DELETE FROM StationList", true},
        {&SQLDataController::_stmt_select_StationList,
         "SELECT shortID, streetName, cityName, segment FROM StationList", false},
        {&SQLDataController::_stmt_search_StationList,
         "SELECT shortID, streetName, cityName, segment FROM StationList WHERE shortID LIKE (?) "
         "OR streetName LIKE (?) OR cityName LIKE (?)",
         false},
        {&SQLDataController::_stmt_select_Station,
         "SELECT shortID, streetName, cityName, segment FROM StationList WHERE shortID = (?)",
         false},
        {&SQLDataController::_stmt_select_FirstLogin,
         "SELECT loennr FROM RegisteredUsers WHERE loennr = (?)", false},
        {&SQLDataController::_stmt_insert_FirstLogin,
         "INSERT INTO RegisteredUsers(loennr) VALUES(?)", false},
    }};

    for (const StatementText& text : statements) {
        Statement& statement = this->*text.statement;
        if (statement.isPrepared()) {
            continue;
        }
        if (sqlite3_prepare_v2(_connection, text.sql, -1, statement.slot(), nullptr) != SQLITE_OK) {
            statement.finalize();
            if (text.logFailure) {
                logSQLiteError("Error:prepare:%s", _connection);
            }
            return false;
        }
    }
    return true;
}

FavoriteList SQLDataController::GetFavorites(const EmployeeNumber& employeeID) {
    FavoriteList favorites;
    sqlite3_stmt* statement = _stmt_getAllFavorites.get();
    if (statement == nullptr) {
        return favorites;
    }
    const QByteArray employee = employeeID.text().toUtf8();
    sqlite3_reset(statement);
    bindText(statement, 1, employee);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto favorite = std::make_shared<Favorite>();
        favorite->setRowID(sqlite3_column_int(statement, 0));
        favorite->setEmployeeID(columnText(statement, 1));
        favorite->setStationID(columnText(statement, 2));
        favorite->setStreetName(columnText(statement, 3));
        favorite->setCityName(columnText(statement, 4));
        favorite->setSegment(columnText(statement, 5));
        favorites.push_back(std::move(favorite));
    }
    return favorites;
}

bool SQLDataController::DeleteFavorite(const QString& stationID, std::int32_t,
                                       const EmployeeNumber& employeeID) {
    sqlite3_stmt* statement = _stmt_remove.get();
    if (statement == nullptr) {
        return true;
    }
    const QByteArray station = stationID.toUtf8();
    const QByteArray employee = employeeID.text().toUtf8();
    sqlite3_reset(statement);
    bindText(statement, 1, station);
    bindText(statement, 2, employee);
    return writeSucceeded(sqlite3_step(statement), "Error:delete:%s", _connection);
}

bool SQLDataController::AddFavorite(const QString& stationID, const EmployeeNumber& employeeID) {
    sqlite3_stmt* statement = _stmt_insert_Favorites.get();
    if (statement == nullptr) {
        return true;
    }
    const QByteArray employee = employeeID.text().toUtf8();
    const QByteArray station = stationID.toUtf8();
    sqlite3_reset(statement);
    bindText(statement, 1, employee);
    bindText(statement, 2, station);
    return writeSucceeded(sqlite3_step(statement), "Error:insert:%s", _connection);
}

bool SQLDataController::PersistStationList(const StationList& stations) {
    return replaceStationList(stations.size(), [&stations, this](std::size_t index) {
        const StationListStructure empty;
        const StationListStructure& station = stations[index] ? *stations[index] : empty;
        const QByteArray texts[] = {station.shortID().toUtf8(), station.streetName().toUtf8(),
                                    station.cityName().toUtf8(), station.segment().toUtf8()};
        const auto view = [](const QByteArray& text) {
            return std::string_view(text.constData(), static_cast<std::size_t>(text.size()));
        };
        return insertStation({view(texts[0]), view(texts[1]), view(texts[2]), view(texts[3])});
    });
}

bool SQLDataController::PersistStationList(const PackedStationList& stations) {
    return replaceStationList(stations.size(), [&stations, this](std::size_t index) {
        return insertStation(stations.station(index));
    });
}

bool SQLDataController::replaceStationList(std::size_t count,
                                           const std::function<bool(std::size_t)>& insert) {
    // All or nothing: a refresh that fails half-way must not leave a shortened list behind.
    Transaction transaction(_connection);
    if (!transaction.isActive()) {
        logSQLiteError("Error:insert:%s", _connection);
        return false;
    }
    sqlite3_stmt* deleteAll = _stmt_delete_StationList.get();
    if (deleteAll == nullptr) {
        return false;
    }
    sqlite3_reset(deleteAll);
    if (sqlite3_step(deleteAll) != SQLITE_DONE) {
        logSQLiteError("Error:delete:%s", _connection);
        return false;
    }
    for (std::size_t index = 0; index < count; ++index) {
        if (!insert(index)) {
            logSQLiteError("Error:insert:%s", _connection);
            return false;
        }
    }
    if (std::string error; !storeStationListOrder(_connection, error)) {
        logLine(QString::asprintf("Error:insert:%s", error.c_str()));
        return false;
    }
    if (!transaction.commit()) {
        logSQLiteError("Error:insert:%s", _connection);
        return false;
    }
    return true;
}

// Any result but SQLITE_DONE fails here, a refused row too: the list is stored whole or not at
// all.
bool SQLDataController::insertStation(const PackedStationList::Texts& texts) {
    sqlite3_stmt* statement = _stmt_insert_StationList.get();
    if (statement == nullptr) {
        return false;
    }
    sqlite3_reset(statement);
    for (int field = 0; field < 4; ++field) {
        const std::string_view text = texts[static_cast<std::size_t>(field)];
        // Never NULL: an empty text is bound as one.
        sqlite3_bind_text(statement, field + 1, text.empty() ? "" : text.data(),
                          static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return sqlite3_step(statement) == SQLITE_DONE;
}

void SQLDataController::inOneTransaction(const std::function<void()>& writes) {
    // Outside a transaction the writes still happen, each committed on its own.
    Transaction transaction(_connection);
    writes();
    if (transaction.isActive() && !transaction.commit()) {
        logSQLiteError("Error:insert:%s", _connection);
    }
}

bool SQLDataController::EmptyStationList() {
    sqlite3_stmt* statement = _stmt_delete_StationList.get();
    if (statement == nullptr) {
        return true;
    }
    // The list and its order go together.
    Transaction transaction(_connection);
    sqlite3_reset(statement);
    if (!writeSucceeded(sqlite3_step(statement), "Error:delete:%s", _connection)) {
        return false;
    }
    emptyStationListOrder(_connection);
    return !transaction.isActive() || transaction.commit();
}

StationList SQLDataController::readStations(sqlite3_stmt* statement) {
    StationList stations;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto station = std::make_shared<StationListStructure>();
        station->setShortID(columnText(statement, 0));
        station->setStreetName(columnText(statement, 1));
        station->setCityName(columnText(statement, 2));
        station->setSegment(columnText(statement, 3));
        stations.push_back(std::move(station));
    }
    return stations;
}

StationList SQLDataController::GetStationList() {
    sqlite3_stmt* statement = _stmt_select_StationList.get();
    if (statement == nullptr) {
        return {};
    }
    sqlite3_reset(statement);
    return readStations(statement);
}

StationList SQLDataController::GetSearchedStationList(const QString& text) {
    sqlite3_stmt* statement = _stmt_search_StationList.get();
    if (statement == nullptr) {
        return {};
    }
    // The connection's LIKE folds case fully, so the upper-cased pattern finds any case.
    const QByteArray pattern =
        (QStringLiteral("%") + text + QStringLiteral("%")).toUpper().toUtf8();
    sqlite3_reset(statement);
    bindText(statement, 1, pattern);
    bindText(statement, 2, pattern);
    bindText(statement, 3, pattern);
    return readStations(statement);
}

std::shared_ptr<StationListStructure> SQLDataController::GetStation(const QString& stationID) {
    auto station = std::make_shared<StationListStructure>();
    sqlite3_stmt* statement = _stmt_select_Station.get();
    if (statement == nullptr) {
        return station;
    }
    StatementUse use(statement);
    use.bind(1, stationID);
    if (use.step() == SQLITE_ROW) {
        station->setShortID(use.text(0));
        station->setStreetName(use.text(1));
        station->setCityName(use.text(2));
        station->setSegment(use.text(3));
    }
    return station;
}

bool SQLDataController::isFirstLogin(const EmployeeNumber& employeeID) {
    qCInfo(traceLog).noquote() << QStringLiteral("loginID: %1").arg(employeeID.text());
    sqlite3_stmt* statement = _stmt_select_FirstLogin.get();
    if (statement == nullptr) {
        return true;
    }
    StatementUse use(statement);
    use.bind(1, employeeID.text());
    return use.step() != SQLITE_ROW;
}

bool SQLDataController::setFirstLogin(const EmployeeNumber& employeeID) {
    sqlite3_stmt* statement = _stmt_insert_FirstLogin.get();
    if (statement == nullptr) {
        return true;
    }
    const QByteArray employee = employeeID.text().toUtf8();
    sqlite3_reset(statement);
    bindText(statement, 1, employee);
    return writeSucceeded(sqlite3_step(statement), "Error:insert firstlogin:%s", _connection);
}
