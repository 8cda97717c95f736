/*
 * Checks how a price report is read from a form-encoded body. The tests pass body bytes to read(),
 * which runs decodeForm and then readPriceReport. Fields named k1_, k2_ and so on are gathered
 * into one competitor per number, and prices come out with a decimal comma. A report that cannot
 * be read gives std::nullopt.
 */
#include "ReportReading.h"

#include <gtest/gtest.h>

namespace {

// The literals join without a gap, so the "11." at the end of one line and the "09" on the next
// read as 11.09.
const QByteArray workedExample =
    "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&ss_p_pris_bf92=11."
    "09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92=11.05&k1_pris_diesel=9.89&k2_BKonto="
    "55503&k2_pris_bf92=11.15&k2_pris_diesel=9.95&oprettet_af=4711";

std::optional<PriceReport> read(const QByteArray& body) {
    const std::optional<FormFields> fields = decodeForm(body);
    if (!fields) {
        // Recorded as a failure of its own. Otherwise a body with a bad escape would also give
        // std::nullopt, and the refusal test would pass without reaching readPriceReport.
        ADD_FAILURE() << "not form-encoded: " << body.toStdString();
        return std::nullopt;
    }
    return readPriceReport(*fields);
}

TEST(DevServiceReportReading, ReadsTheWorkedExample) {
    const std::optional<PriceReport> report = read(workedExample);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->station, 1234);
    EXPECT_EQ(report->employee, QStringLiteral("4711"));
    ASSERT_EQ(report->competitors.size(), 2);
    EXPECT_EQ(report->competitors[0].bkonto, QStringLiteral("55501"));
    EXPECT_EQ(report->competitors[0].priceBF92, QStringLiteral("11,05"));
    EXPECT_EQ(report->competitors[0].priceDiesel, QStringLiteral("9,89"));
    EXPECT_EQ(report->competitors[1].bkonto, QStringLiteral("55503"));
    EXPECT_EQ(report->competitors[1].priceBF92, QStringLiteral("11,15"));
    EXPECT_EQ(report->competitors[1].priceDiesel, QStringLiteral("9,95"));
}

TEST(DevServiceReportReading, EmptyPriceLeavesThePriceAsItIs) {
    const std::optional<PriceReport> report =
        read("ss_kortnr=1234&k1_BKonto=55501&k1_pris_bf92=&k1_pris_diesel=9.95&oprettet_af=4711");
    ASSERT_TRUE(report);
    ASSERT_EQ(report->competitors.size(), 1);
    // An empty price is no error: it gives std::nullopt for that price, and the other price is
    // still read.
    EXPECT_EQ(report->competitors[0].priceBF92, std::nullopt);
    EXPECT_EQ(report->competitors[0].priceDiesel, QStringLiteral("9,95"));
}

TEST(DevServiceReportReading, PiecesAreTakenByNumberWhateverTheirOrder) {
    const std::optional<PriceReport> report =
        read("oprettet_af=4711&k10_BKonto=3&k2_pris_bf92=11.00&k2_BKonto=2&ss_kortnr=1234");
    ASSERT_TRUE(report);
    ASSERT_EQ(report->competitors.size(), 2);
    // Ordered by number, 2 before 10; as text "k10" would come before "k2". The gap between the
    // numbers does no harm, and neither does the lack of prices for k10.
    EXPECT_EQ(report->competitors[0].bkonto, QStringLiteral("2"));
    EXPECT_EQ(report->competitors[0].priceBF92, QStringLiteral("11,00"));
    EXPECT_EQ(report->competitors[1].bkonto, QStringLiteral("3"));
}

TEST(DevServiceReportReading, ConvertsPricesToTheDecimalComma) {
    EXPECT_EQ(reportedPrice(QStringLiteral("11.39")),
              std::optional<QString>(QStringLiteral("11,39")));
    EXPECT_EQ(reportedPrice(QStringLiteral("11")), std::optional<QString>(QStringLiteral("11")));
    // Two layers: the outer optional is empty when the text is no valid price, the inner one when
    // the price was left blank.
    const std::optional<std::optional<QString>> empty = reportedPrice(QString());
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, std::nullopt);
    // Refused are a comma, a missing digit on either side of the point, three decimals, a sign, an
    // exponent and five digits in a row.
    for (const char* bad : {"11,39", "abc", "11.", ".5", "11.399", "-1", "1e3", "12345"}) {
        EXPECT_EQ(reportedPrice(QString::fromUtf8(bad)), std::nullopt) << bad;
    }
}

TEST(DevServiceReportReading, RefusesReportsThatCannotBeRead) {
    // "%2C" decodes to a comma, so that body passes the form decoding and fails on the price. In
    // the last two a field occurs twice with different values; formValue would take the first, so
    // the reader has to look for repeats itself.
    for (const char* body :
         {"ss_postnr=6000&k1_BKonto=55501&oprettet_af=4711",    // no station
          "ss_kortnr=12a4&k1_BKonto=55501&oprettet_af=4711",    // station is not a number
          "ss_kortnr=1234&k1_BKonto=55501",                     // no employee
          "ss_kortnr=1234&k1_BKonto=55501&oprettet_af=",        // empty employee
          "ss_kortnr=1234&k1_pris_bf92=11.05&oprettet_af=4711", // a piece without account
          "ss_kortnr=1234&k1_BKonto=55501&k1_pris_bf92=11%2C05&oprettet_af=4711", // comma
          "ss_kortnr=1234&k1_BKonto=55501&oprettet_af=4711&ss_kortnr=1250",       // twice
          "ss_kortnr=1234&k1_BKonto=55501&k1_BKonto=55502&oprettet_af=4711"}) {
        EXPECT_EQ(read(body), std::nullopt) << body;
    }
}

} // namespace
