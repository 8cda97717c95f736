#include "WritePieces.h"

#include "StatementUse.h"
#include "WriteTurns.h"

#include <sqlite3.h>

#include <string>

namespace {

int synchronousSetting(sqlite3* connection) {
    std::optional<Statement> pragma = Statement::prepare(connection, "PRAGMA synchronous");
    if (!pragma) {
        return -1;
    }
    StatementUse use(*pragma);
    return use.step() == SQLITE_ROW ? static_cast<int>(use.int64(0)) : -1;
}

} // namespace

WritePieces::WritePieces(sqlite3* connection, std::chrono::microseconds budget)
    : _connection(connection), _budget(budget), _synchronous(synchronousSetting(connection)) {
    sqlite3_exec(_connection, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

WritePieces::~WritePieces() {
    _piece.reset();
    // Passive: it waits for no reader and no writer, and holds no lock a writer needs.
    sqlite3_wal_checkpoint_v2(_connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (_synchronous >= 0) {
        const std::string restore = "PRAGMA synchronous=" + std::to_string(_synchronous);
        sqlite3_exec(_connection, restore.c_str(), nullptr, nullptr, nullptr);
    }
}

bool WritePieces::begin() {
    if (!_piece) {
        _piece.emplace(_connection, Transaction::Kind::Write);
        _pieceBegan = std::chrono::steady_clock::now();
    }
    if (!_piece->isActive()) {
        _piece.reset();
        return false;
    }
    return true;
}

bool WritePieces::next() {
    if (_piece && std::chrono::steady_clock::now() - _pieceBegan < _budget) {
        return true;
    }
    return end() && begin();
}

bool WritePieces::end() {
    if (!_piece) {
        return true;
    }
    const bool committed = _piece->commit();
    _piece.reset();
    stepAsideForWaitingWriter();
    return committed;
}
