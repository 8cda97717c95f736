#pragma once

#include <OutboxReport.h>

#include <QDateTime>
#include <QString>

#include <optional>

// The three lines of a report's row in the employee's history, in local time.
struct ReportHistoryTexts {
    QString made;   // "03.01. kl. 09:15 · station 1234"
    QString prices; // one line per competitor: "55501: BF92 11,05 · Diesel 9,89"
    QString status; // "venter", "modtaget kl. 09:16", "afvist kl. 09:16", "opgivet"
};

// `nextAttempt` is when the sender tries again, if it waits for its timer.
ReportHistoryTexts reportHistoryTexts(const OutboxReport& report,
                                      const std::optional<QDateTime>& nextAttempt);
