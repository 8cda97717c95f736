#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

// Where a report of the outbox stands.
enum class ReportStatus {
    Waiting,  // not yet answered
    Received, // the service answered "OK"
    Refused,  // the service answered, and not "OK"
    GivenUp,  // not delivered while its prices still meant something
};

// A price report as the outbox keeps it, from the moment it was written until it is pruned.
struct OutboxReport {
    std::int64_t id = 0; // grows with every report written, so it orders them by age
    QString body;        // exactly as built; sent unchanged every time
    QString employeeID;  // who made it (the body's oprettet_af)
    QString stationID;   // the station it reports for (the body's ss_kortnr)
    QDateTime created;   // when it was written, in UTC
    QString key;         // sent with every attempt, so that the service can tell a copy
    int attempts = 0;    // attempts that failed
    QString lastFailure; // why the last attempt did not deliver it; empty before any
    ReportStatus status = ReportStatus::Waiting;
    QDateTime settled;    // when it was answered or given up; invalid while it waits
    bool noticed = false; // its owner has been told how it ended
};
