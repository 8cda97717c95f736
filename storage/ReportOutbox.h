#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Statement.h"
#include "WriteAheadLogFlush.h"

// A price report that waits to be delivered, as the outbox keeps it.
struct OutboxReport {
    std::int64_t id = 0; // grows with every report written, so it orders them by age
    QString body;        // exactly as built; sent unchanged every time
    QString employeeID;  // who made it (the body's oprettet_af)
    QDateTime created;   // when it was written, in UTC
    int attempts = 0;    // attempts that failed
    QString lastFailure; // why the last attempt did not deliver it; empty before any
};

// The reports not yet delivered, in a table of their own ("Outbox") on the store's connection.
// The table is created when missing: the working copy of the database is made once and never
// replaced, so an older copy lacks it. Every change is committed before the call returns, so a
// report once written survives a crash of the app. With a write-ahead log, a new report's commit
// does not wait for the disk: it reaches the disk a moment later, flushed on a thread of its own.
// Main thread only.
class ReportOutbox {
public:
    explicit ReportOutbox(sqlite3* connection);
    ReportOutbox(const ReportOutbox&) = delete;
    ReportOutbox& operator=(const ReportOutbox&) = delete;

    // Whether the table is there and every statement is prepared.
    bool isReady() const { return _ready; }

    // The new report's id; none when it could not be written.
    std::optional<std::int64_t> Add(const QString& body, const QString& employeeID,
                                    const QDateTime& created);
    // Every waiting report, oldest first.
    std::vector<OutboxReport> Waiting();
    std::optional<OutboxReport> Oldest();
    int Count();
    bool Remove(std::int64_t id);
    // One more failed attempt, and why.
    bool RecordFailure(std::int64_t id, const QString& failure);
    // Until every report written so far is on the disk.
    void waitUntilOnDisk();

private:
    std::vector<OutboxReport> read(Statement& statement);

    bool write(std::optional<Statement>& statement, const char* what, std::int64_t id,
               const QString* text);

    sqlite3* _connection;
    bool _ready = false;
    std::optional<Statement> _insert;
    std::optional<Statement> _selectAll;
    std::optional<Statement> _selectOldest;
    std::optional<Statement> _count;
    std::optional<Statement> _remove;
    std::optional<Statement> _failure;
    std::unique_ptr<WriteAheadLogFlush> _logFlush;
};
