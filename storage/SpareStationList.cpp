#include "SpareStationList.h"

#include "StatementUse.h"
#include "StationListOrderTables.h"
#include "StationListTables.h"
#include "Transaction.h"
#include "WritePieces.h"

#include <sqlite3.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// Rows of the spare list deleted at a time: well under a piece's budget.
constexpr int rowsDeletedAtATime = 1000;

// A spare list of up to this many rows is emptied by one statement without a condition, which
// frees its pages without visiting its rows and their index entries: about 1.5 ms at 20,000 rows
// here, within a piece's budget, against 6 ms row by row.
constexpr std::int64_t rowsEmptiedAtOnce = 20000;

bool failed(sqlite3* connection, std::string& error) {
    error = sqlite3_errmsg(connection);
    return false;
}

// The schema's statements that made the shown list and its indexes, with the spare's names:
// each statement's text from its opening bracket on is kept as it is.
std::optional<std::vector<std::string>> spareListStatements(sqlite3* connection) {
    std::optional<Statement> schema = Statement::prepare(
        connection, "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ? AND "
                    "type IN ('table', 'index') AND sql IS NOT NULL ORDER BY type = 'index'");
    if (!schema) {
        return std::nullopt;
    }
    std::vector<std::string> statements;
    StatementUse use(*schema);
    use.bindBytes(1, shownStationListTables.list);
    while (use.step() == SQLITE_ROW) {
        const std::string_view type = use.textBytes(0);
        const std::string_view sql = use.textBytes(2);
        const std::size_t bracket = sql.find('(');
        if (bracket == std::string_view::npos) {
            continue;
        }
        std::string made = type == "table"
                               ? std::string("CREATE TABLE ") + spareStationListTables.list
                               : "CREATE INDEX " + std::string(spareStationListTables.list) + "_" +
                                     std::string(use.textBytes(1)) + " ON " +
                                     spareStationListTables.list;
        statements.push_back(made.append(" ").append(sql.substr(bracket)));
    }
    if (statements.empty()) {
        return std::nullopt;
    }
    return statements;
}

bool execute(sqlite3* connection, const std::string& sql) {
    return sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The spare list's highest rowid, which no count of its rows exceeds; none when unreadable.
std::optional<std::int64_t> highestSpareRowid(sqlite3* connection) {
    const std::string sql = std::string("SELECT max(rowid) FROM ") + spareStationListTables.list;
    std::optional<Statement> statement = Statement::prepare(connection, sql.c_str());
    if (!statement) {
        return std::nullopt;
    }
    StatementUse use(*statement);
    if (use.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return use.int64(0);
}

} // namespace

bool prepareSpareStationList(sqlite3* connection, std::string& error) {
    if (tableExists(connection, spareStationListTables.list) &&
        tableExists(connection, spareStationListTables.order)) {
        return true;
    }
    // Two stores may open at once; the write lock makes one of them create.
    Transaction transaction(connection, Transaction::Kind::Write);
    if (!transaction.isActive()) {
        return failed(connection, error);
    }
    if (!tableExists(connection, spareStationListTables.list)) {
        const std::optional<std::vector<std::string>> statements = spareListStatements(connection);
        if (!statements) {
            error = "no station list to copy";
            return false;
        }
        for (const std::string& statement : *statements) {
            if (!execute(connection, statement)) {
                return failed(connection, error);
            }
        }
    }
    if (!execute(connection, createStationListOrderTables(spareStationListTables)) ||
        !transaction.commit()) {
        return failed(connection, error);
    }
    return true;
}

bool emptySpareStationList(sqlite3* connection, WritePieces& pieces, std::string& error) {
    // A few rows at a time: a long list's rows, or its order's parts, deleted in one statement
    // would hold the write lock for tens of milliseconds.
    const std::string deleteSome[] = {
        std::string("DELETE FROM ") + spareStationListTables.sections,
        std::string("DELETE FROM ") + spareStationListTables.order +
            " WHERE part = (SELECT min(part) FROM " + spareStationListTables.order + ")",
        std::string("DELETE FROM ") + spareStationListTables.list +
            " WHERE rowid IN (SELECT rowid FROM " + spareStationListTables.list + " LIMIT " +
            std::to_string(rowsDeletedAtATime) + ")",
    };
    if (!pieces.begin()) {
        return failed(connection, error);
    }
    if (const std::optional<std::int64_t> rows = highestSpareRowid(connection);
        rows && *rows <= rowsEmptiedAtOnce) {
        const std::string deleteAll =
            std::string("DELETE FROM ") + spareStationListTables.sections + "; DELETE FROM " +
            spareStationListTables.order + "; DELETE FROM " + spareStationListTables.list;
        return (execute(connection, deleteAll) && pieces.end()) || failed(connection, error);
    }
    for (const std::string& sql : deleteSome) {
        std::optional<Statement> some = Statement::prepare(connection, sql.c_str());
        if (!some) {
            return failed(connection, error);
        }
        for (;;) {
            {
                StatementUse use(*some);
                if (use.step() != SQLITE_DONE) {
                    return failed(connection, error);
                }
            }
            if (sqlite3_changes(connection) == 0) {
                break;
            }
            if (!pieces.next()) {
                return failed(connection, error);
            }
        }
    }
    return pieces.end() || failed(connection, error);
}

bool swapInSpareStationList(sqlite3* connection, std::string& error) {
    Transaction transaction(connection, Transaction::Kind::Write);
    if (!transaction.isActive()) {
        return failed(connection, error);
    }
    // A rename rewrites and reloads the whole schema (about 0.2 ms each here): the sections, a
    // row per letter, are copied instead.
    const std::string copySections = std::string("DELETE FROM ") + shownStationListTables.sections +
                                     "; INSERT INTO " + shownStationListTables.sections +
                                     "(section, title, first, count) SELECT section, title, "
                                     "first, count FROM " +
                                     spareStationListTables.sections;
    if (!execute(connection, copySections)) {
        return failed(connection, error);
    }
    const std::pair<const char*, const char*> pairs[] = {
        {shownStationListTables.list, spareStationListTables.list},
        {shownStationListTables.order, spareStationListTables.order},
    };
    for (const auto& [shown, spare] : pairs) {
        const std::string swapping = std::string(shown) + "Swapping";
        const std::string rename = std::string("ALTER TABLE ") + shown + " RENAME TO " + swapping +
                                   "; ALTER TABLE " + spare + " RENAME TO " + shown +
                                   "; ALTER TABLE " + swapping + " RENAME TO " + spare;
        if (!execute(connection, rename)) {
            return failed(connection, error);
        }
    }
    if (!transaction.commit()) {
        return failed(connection, error);
    }
    return true;
}
