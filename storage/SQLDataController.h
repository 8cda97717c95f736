#pragma once

#include "EmployeeNumber.h"
#include "ReportOutbox.h"
#include "Statement.h"
#include "WriteTurns.h"

#include <Favorite.h>
#include <PackedStationList.h>
#include <StationListStructure.h>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
class StatementUse;

// The app's only access to its SQLite database: the full station list, each employee's favourite
// stations, the employees who have signed in on this device, and the outbox of reports not yet
// delivered. The connection and the ten
// statements are made once, at creation, and reused by every call. A store whose database could
// not be opened or prepared stays in service: reads find nothing and writes change nothing.
// One thread per store: the main thread has the installed one, a worker its own.
class SQLDataController {
public:
    // The installed store of the main thread (see Installed): the app delegate's, or a test's.
    static SQLDataController& connection();

    // A store on the database under `documentsDirectory`/Data (tests, tools).
    explicit SQLDataController(const QString& documentsDirectory);
    ~SQLDataController();
    SQLDataController(const SQLDataController&) = delete;
    SQLDataController& operator=(const SQLDataController&) = delete;

    // Makes the working copy of a shipped file in the data directory if it is missing, never
    // replacing one; returns its path whether or not that worked.
    QString copyResource(const QString& name, const QString& type);

    // Prepares every statement that is not prepared yet; whether all ten are.
    bool PrepareStatements();

    FavoriteList GetFavorites(const EmployeeNumber& employeeID);
    // The row index plays no part: every favourite of that employee for that station goes.
    bool DeleteFavorite(const QString& stationID, std::int32_t index,
                        const EmployeeNumber& employeeID);
    // A favourite that is already there stays one row and counts as success.
    bool AddFavorite(const QString& stationID, const EmployeeNumber& employeeID);

    // Replaces the stored list by `stations` in one transaction: all of them or, on a failure,
    // none, and the previous list stays.
    bool PersistStationList(const StationList& stations);
    // The same for a list held as its texts.
    bool PersistStationList(const PackedStationList& stations);
    bool EmptyStationList();
    StationList GetStationList();
    // Stations whose number, street or city contains `text`, in any case; "%" and "_" in it act
    // as wildcards.
    StationList GetSearchedStationList(const QString& text);
    // Never absent: a station that is not stored comes back with all fields empty.
    std::shared_ptr<StationListStructure> GetStation(const QString& stationID);

    // Whether the employee has not signed in on this device before.
    bool isFirstLogin(const EmployeeNumber& employeeID);
    bool setFirstLogin(const EmployeeNumber& employeeID);

    // The reports waiting to be delivered, on this store's connection.
    ReportOutbox& outbox() { return *_outbox; }
    // Runs `writes` (calls of this store) as one transaction: one commit for all of them.
    void inOneTransaction(const std::function<void()>& writes);

    const QString& dbPath() const { return _dbPath; }
    const QString& documentsDirectory() const { return _documentsDirectory; }

private:
    bool replaceStationList(std::size_t count, const std::function<bool(std::size_t)>& insert);
    bool insertStation(const PackedStationList::Texts& texts);
    StationList readStations(StatementUse& use);

    QString _documentsDirectory;
    QString _dbPath;
    sqlite3* _connection = nullptr;
    // The connection's busy handler, there once the connection is open.
    std::optional<WriteLockWait> _writeLockWait;

    // Each is there once it is prepared.
    std::optional<Statement> _stmt_getAllFavorites;
    std::optional<Statement> _stmt_remove;
    std::optional<Statement> _stmt_insert_Favorites;
    std::optional<Statement> _stmt_insert_StationList;
    std::optional<Statement> _stmt_delete_StationList;
    std::optional<Statement> _stmt_select_StationList;
    std::optional<Statement> _stmt_search_StationList;
    std::optional<Statement> _stmt_select_Station;
    std::optional<Statement> _stmt_select_FirstLogin;
    std::optional<Statement> _stmt_insert_FirstLogin;
    std::unique_ptr<ReportOutbox> _outbox;
};
