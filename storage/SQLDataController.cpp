#include "SQLDataController.h"

#include "Checkpoints.h"
#include "DocumentsDirectory.h"
#include "SpareStationList.h"
#include "StatementUse.h"
#include "StationListOrderTables.h"
#include "StationRow.h"
#include "Transaction.h"
#include "UnicodeLike.h"
#include "WritePieces.h"
#include "WriteTurns.h"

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

// A statement of the store with its exact SQL, in the order in which they are prepared.
struct StatementText {
    std::optional<Statement> SQLDataController::*statement;
    const char* sql;
    bool logFailure;
};

void logLine(const QString& line) {
    qWarning().noquote() << line;
}

void logSQLiteError(const char* format, sqlite3* connection) {
    logLine(QString::asprintf(format, sqlite3_errmsg(connection)));
}

// A write fails only on SQLITE_ERROR; any other result, a refused duplicate too, is success.
bool writeSucceeded(int result, const char* format, sqlite3* connection) {
    if (result == SQLITE_ERROR) {
        logSQLiteError(format, connection);
        return false;
    }
    return true;
}

constexpr std::chrono::milliseconds busyTimeout{5000};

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
        // worker's waits for it (a piece of it, a few milliseconds), for a bounded time, instead
        // of failing at once.
        _writeLockWait.emplace(_connection, busyTimeout);
        sqlite3_exec(_connection, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        checkpointInTheBackground(_connection);
        if (std::string error; !prepareStationListOrder(_connection, error) ||
                               !prepareSpareStationList(_connection, error)) {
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
    for (std::optional<Statement>* statement :
         {&_stmt_getAllFavorites, &_stmt_remove, &_stmt_insert_Favorites, &_stmt_insert_StationList,
          &_stmt_delete_StationList, &_stmt_select_StationList, &_stmt_search_StationList,
          &_stmt_select_Station, &_stmt_select_FirstLogin, &_stmt_insert_FirstLogin}) {
        statement->reset();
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
        // A new list goes into the spare tables, and is shown once it is there whole.
        {&SQLDataController::_stmt_insert_StationList,
         "INSERT INTO StationListIncoming(shortID, streetName, cityName, segment) "
         "VALUES(?, ?, ?, ?)",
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
        std::optional<Statement>& statement = this->*text.statement;
        if (statement) {
            continue;
        }
        statement = Statement::prepare(_connection, text.sql);
        if (!statement) {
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
    if (!_stmt_getAllFavorites) {
        return favorites;
    }
    StatementUse use(*_stmt_getAllFavorites);
    use.bind(1, employeeID.text());
    while (use.step() == SQLITE_ROW) {
        auto favorite = std::make_shared<Favorite>();
        favorite->setRowID(static_cast<std::int32_t>(use.int64(0)));
        favorite->setEmployeeID(use.text(1));
        favorite->setStationID(use.text(2));
        favorite->setStreetName(use.text(3));
        favorite->setCityName(use.text(4));
        favorite->setSegment(use.text(5));
        favorites.push_back(std::move(favorite));
    }
    return favorites;
}

bool SQLDataController::DeleteFavorite(const QString& stationID, std::int32_t,
                                       const EmployeeNumber& employeeID) {
    if (!_stmt_remove) {
        return true;
    }
    StatementUse use(*_stmt_remove);
    use.bind(1, stationID);
    use.bind(2, employeeID.text());
    return writeSucceeded(use.step(), "Error:delete:%s", _connection);
}

bool SQLDataController::AddFavorite(const QString& stationID, const EmployeeNumber& employeeID) {
    if (!_stmt_insert_Favorites) {
        return true;
    }
    StatementUse use(*_stmt_insert_Favorites);
    use.bind(1, employeeID.text());
    use.bind(2, stationID);
    return writeSucceeded(use.step(), "Error:insert:%s", _connection);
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
    // All or nothing, and no other writer waits for more than a few milliseconds: the list and
    // its order are written in short pieces into the spare tables, which no reader reads, and
    // shown by one short transaction at the end. A refresh that fails half-way, or is cut off,
    // leaves the shown list as it was.
    if (!_stmt_insert_StationList) {
        logSQLiteError("Error:insert:%s", _connection);
        return false;
    }
    WritePieces pieces(_connection);
    std::string error;
    if (!emptySpareStationList(_connection, pieces, error)) {
        logLine(QString::asprintf("Error:delete:%s", error.c_str()));
        return false;
    }
    if (!pieces.begin()) {
        logSQLiteError("Error:insert:%s", _connection);
        return false;
    }
    for (std::size_t index = 0; index < count; ++index) {
        if (!insert(index)) {
            return false;
        }
        if (!pieces.next()) {
            logSQLiteError("Error:insert:%s", _connection);
            return false;
        }
    }
    if (!pieces.end() ||
        !storeStationListOrder(_connection, spareStationListTables, pieces, error) ||
        !pieces.end() || !swapInSpareStationList(_connection, error)) {
        logLine(QString::asprintf("Error:insert:%s",
                                  error.empty() ? sqlite3_errmsg(_connection) : error.c_str()));
        return false;
    }
    return true;
}

// Any result but SQLITE_DONE fails here, a refused row too: the list is stored whole or not at
// all. The failure is logged while the connection still has its message.
bool SQLDataController::insertStation(const PackedStationList::Texts& texts) {
    if (!_stmt_insert_StationList) {
        logSQLiteError("Error:insert:%s", _connection);
        return false;
    }
    StatementUse use(*_stmt_insert_StationList);
    for (int field = 0; field < 4; ++field) {
        use.bindBytes(field + 1, texts[static_cast<std::size_t>(field)]);
    }
    if (use.step() != SQLITE_DONE) {
        logSQLiteError("Error:insert:%s", _connection);
        return false;
    }
    return true;
}

void SQLDataController::inOneTransaction(const std::function<void()>& writes) {
    // Outside a transaction the writes still happen, each committed on its own.
    Transaction transaction(_connection, Transaction::Kind::Write);
    writes();
    if (transaction.isActive() && !transaction.commit()) {
        logSQLiteError("Error:insert:%s", _connection);
    }
}

bool SQLDataController::EmptyStationList() {
    if (!_stmt_delete_StationList) {
        return true;
    }
    // The list and its order go together.
    Transaction transaction(_connection, Transaction::Kind::Write);
    {
        StatementUse use(*_stmt_delete_StationList);
        if (!writeSucceeded(use.step(), "Error:delete:%s", _connection)) {
            return false;
        }
    }
    emptyStationListOrder(_connection);
    return !transaction.isActive() || transaction.commit();
}

StationList SQLDataController::readStations(StatementUse& use) {
    StationList stations;
    while (use.step() == SQLITE_ROW) {
        stations.push_back(stationOfRow(use));
    }
    return stations;
}

StationList SQLDataController::GetStationList() {
    if (!_stmt_select_StationList) {
        return {};
    }
    StatementUse use(*_stmt_select_StationList);
    return readStations(use);
}

StationList SQLDataController::GetSearchedStationList(const QString& text) {
    if (!_stmt_search_StationList) {
        return {};
    }
    // The connection's LIKE folds case fully, so the upper-cased pattern finds any case.
    const QByteArray pattern =
        (QStringLiteral("%") + text + QStringLiteral("%")).toUpper().toUtf8();
    const std::string_view bytes(pattern.constData(), static_cast<std::size_t>(pattern.size()));
    StatementUse use(*_stmt_search_StationList);
    for (int field = 1; field <= 3; ++field) {
        use.bindBytes(field, bytes);
    }
    return readStations(use);
}

std::shared_ptr<StationListStructure> SQLDataController::GetStation(const QString& stationID) {
    if (!_stmt_select_Station) {
        return std::make_shared<StationListStructure>();
    }
    StatementUse use(*_stmt_select_Station);
    use.bind(1, stationID);
    return use.step() == SQLITE_ROW ? stationOfRow(use) : std::make_shared<StationListStructure>();
}

bool SQLDataController::isFirstLogin(const EmployeeNumber& employeeID) {
    qCInfo(traceLog).noquote() << QStringLiteral("loginID: %1").arg(employeeID.text());
    if (!_stmt_select_FirstLogin) {
        return true;
    }
    StatementUse use(*_stmt_select_FirstLogin);
    use.bind(1, employeeID.text());
    return use.step() != SQLITE_ROW;
}

bool SQLDataController::setFirstLogin(const EmployeeNumber& employeeID) {
    if (!_stmt_insert_FirstLogin) {
        return true;
    }
    StatementUse use(*_stmt_insert_FirstLogin);
    use.bind(1, employeeID.text());
    return writeSucceeded(use.step(), "Error:insert firstlogin:%s", _connection);
}
