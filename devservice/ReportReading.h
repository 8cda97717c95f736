#pragma once

#include "FormDecoding.h"

#include <QList>
#include <QString>

#include <optional>

// One competitor piece of a price report ("kN_BKonto", "kN_pris_bf92", "kN_pris_diesel"), its
// prices turned to the decimal comma the station objects carry. An empty price is none.
struct ReportedCompetitor {
    QString bkonto;
    std::optional<QString> priceBF92;
    std::optional<QString> priceDiesel;
};

struct PriceReport {
    qint64 station = 0;                    // "ss_kortnr"
    QString employee;                      // "oprettet_af"
    QList<ReportedCompetitor> competitors; // by N, ascending
};

// A price as reported ("11.05", "11", empty) into the station objects' form ("11,05"); the
// outer none when it is not a price.
std::optional<std::optional<QString>> reportedPrice(const QString& value);

// The report's content; none when a name is given twice, "ss_kortnr" is not a station number,
// "oprettet_af" is missing or empty, a competitor piece has no account, or a price is not a price.
std::optional<PriceReport> readPriceReport(const FormFields& fields);
