/*
 * Checks the Danish texts shown for a report in the outbox. reportHistoryTexts takes the report
 * and, if there is one, the time of the next attempt, and gives three texts: when and where the
 * report was made, its prices and its status. One test changes only what bears on the status, the
 * other leaves most of the report unset.
 */
#include "ReportHistoryTexts.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The last price is written 09.95 and is expected as "09,95": the point becomes a comma and the
// leading zero stays.
const QString body = QStringLiteral(
    "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&ss_p_pris_bf92="
    "11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92=11.05&k1_pris_diesel=9.89&k2_"
    "BKonto=55503&k2_pris_bf92=11.15&k2_pris_diesel=09.95&oprettet_af=4711");

// A local time of 3 January, as the outbox keeps it (in UTC).
QDateTime at(int hour, int minute) {
    // The expected texts show the local hour again, so they hold in whatever time zone the test
    // runs.
    return QDateTime(QDate(2027, 1, 3), QTime(hour, minute), Qt::LocalTime).toUTC();
}

struct Case {
    const char* name;
    ReportStatus status;
    int attempts;
    std::optional<QDateTime> next;
    const char* expected;
};

TEST(ReportHistoryTexts, OneRowPerStatus) {
    // The received row passes a next attempt at 09:45 but expects 09:16, the settled time: a next
    // attempt shows only while waiting. Attempts show only while waiting too, and not when there
    // are none, so the given-up row hides its 7.
    const Case cases[] = {
        {"not tried yet", ReportStatus::Waiting, 0, std::nullopt, "venter"},
        {"failed, timer armed", ReportStatus::Waiting, 2, at(9, 45),
         "venter, 2 forsøg, næste forsøg kl. 09:45"},
        {"failed, no timer", ReportStatus::Waiting, 1, std::nullopt, "venter, 1 forsøg"},
        {"received", ReportStatus::Received, 1, at(9, 45), "modtaget kl. 09:16"},
        {"refused", ReportStatus::Refused, 0, std::nullopt, "afvist kl. 09:16"},
        {"given up", ReportStatus::GivenUp, 7, std::nullopt, "opgivet"},
    };
    for (const Case& c : cases) {
        OutboxReport report;
        report.body = body;
        report.employeeID = QStringLiteral("4711");
        report.stationID = QStringLiteral("1234");
        report.created = at(9, 15);
        report.status = c.status;
        report.attempts = c.attempts;
        // A waiting report has no settled time yet, so it is left unset.
        if (c.status != ReportStatus::Waiting) {
            report.settled = at(9, 16);
        }
        const ReportHistoryTexts texts = reportHistoryTexts(report, c.next);
        EXPECT_EQ(texts.made, "03.01. kl. 09:15 · station 1234") << c.name;
        EXPECT_EQ(texts.prices, "55501: BF92 11,05 · Diesel 9,89\n55503: BF92 11,15 · Diesel 09,95")
            << c.name;
        EXPECT_EQ(texts.status, QString::fromUtf8(c.expected)) << c.name;
    }
}

// A row that is missing a time or a station shows what there is; a missing price shows as a dash.
TEST(ReportHistoryTexts, MissingPiecesShowAsSuch) {
    OutboxReport report;
    // stationID is not set, so the 77 in the expected text can only come from ss_kortnr in the
    // body. The creation time is missing too and shows as "ukendt tid".
    report.body = QStringLiteral("ss_kortnr=77&k1_BKonto=55501&k1_pris_bf92=&k1_pris_diesel=9.89");
    const ReportHistoryTexts texts = reportHistoryTexts(report, std::nullopt);
    EXPECT_EQ(texts.made, "ukendt tid · station 77");
    EXPECT_EQ(texts.prices, "55501: BF92 – · Diesel 9,89");
    // A new OutboxReport thus counts as waiting, with no attempts.
    EXPECT_EQ(texts.status, "venter");
}

} // namespace
