#pragma once

#include <QString>

#include <vector>

// What a report body built by buildPriceReport says, read back for showing: the own station's
// number and each competitor's account with the two prices sent, in the body's order.
struct SentCompetitor {
    QString account;
    QString bf92; // as sent, with a decimal point
    QString diesel;
};

struct SentReport {
    QString stationID;
    std::vector<SentCompetitor> competitors;
};

// Fields the body lacks stay empty; fields it does not know are passed over.
SentReport readReportBody(const QString& body);
