#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "OutboxReport.h"
#include "Statement.h"

class StatementUse;

// The reports made on this device, in a table of their own ("Outbox") on the store's connection:
// those waiting to be delivered, and those that ended (answered or given up) until they are
// pruned. The table is created when missing, and given the columns an older one lacks: the
// working copy of the database is made once and never replaced. Every change is committed, and on
// the disk, before the call returns, so a report once written survives a crash of the app or of the
// system. Used on the thread of its store's connection only.
class ReportOutbox {
public:
    explicit ReportOutbox(sqlite3* connection);
    ReportOutbox(const ReportOutbox&) = delete;
    ReportOutbox& operator=(const ReportOutbox&) = delete;

    // Whether the table is there and every statement is prepared.
    bool isReady() const { return _ready; }

    // The new report's id; none when it could not be written. Its station is the one its body
    // names; without a `key` one is made.
    std::optional<std::int64_t> Add(const QString& body, const QString& employeeID,
                                    const QDateTime& created, const QString& key = QString());
    // Every waiting report, oldest first.
    std::vector<OutboxReport> Waiting();
    std::optional<OutboxReport> Oldest();
    // The reports waiting.
    int Count();
    // The reports of one employee made at or after `since`, newest first.
    std::vector<OutboxReport> MadeBy(const QString& employeeID, const QDateTime& since);
    // The reports of one employee that ended without the employee being told.
    std::vector<OutboxReport> Unnoticed(const QString& employeeID);
    // The report ended: answered or given up at `at`; `noticed` when its owner was told then.
    bool Settle(std::int64_t id, ReportStatus status, const QDateTime& at, bool noticed = false);
    bool MarkNoticed(std::int64_t id);
    // One more failed attempt, and why.
    bool RecordFailure(std::int64_t id, const QString& failure);
    // Removes the reports that ended before `before`; whether that worked.
    bool Prune(const QDateTime& before);

private:
    std::vector<OutboxReport> read(Statement& statement,
                                   std::initializer_list<QString> values = {});

    bool addMissingColumns();
    bool done(StatementUse& use, const char* what);

    sqlite3* _connection;
    bool _ready = false;
    std::optional<Statement> _insert;
    std::optional<Statement> _selectAll;
    std::optional<Statement> _selectOldest;
    std::optional<Statement> _count;
    std::optional<Statement> _madeBy;
    std::optional<Statement> _unnoticed;
    std::optional<Statement> _settle;
    std::optional<Statement> _noticed;
    std::optional<Statement> _failure;
    std::optional<Statement> _prune;
};
