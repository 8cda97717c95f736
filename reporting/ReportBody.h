#pragma once

#include "ServiceStationStructure.h"

#include <QString>

#include <memory>
#include <vector>

// A competitor's entries that went into a report: the grades that were waiting.
struct ReportedEntries {
    std::weak_ptr<ServiceStationStructure> competitor;
    bool bf92 = false;
    bool diesel = false;
};

// A price report as the service takes it: the own station's piece, one piece for each competitor
// with an entry waiting (numbered 1, 2, … in list order, three at the most), and who made it. No
// report is built without an own station. Every value is
// form-encoded, so a value holding "&", "=" or "+" cannot add or change a field; digits, "." and
// empty values stand as they are. Prices go with a decimal point.
struct PriceReport {
    QString body; // empty when nothing waits
    std::vector<ReportedEntries> entries;
};

PriceReport buildPriceReport(const ServiceStationStructure& own,
                             const ServiceStationList& competitors, const QString& employeeID);

// The report's entries no longer wait once the outbox has it.
void clearReportedMarks(const PriceReport& report);
