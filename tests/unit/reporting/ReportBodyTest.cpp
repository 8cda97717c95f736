#include "ReportBody.h"
#include "ReportBodyReading.h"

#include "OwnStationRecord.h"

#include <gtest/gtest.h>

namespace {

// A competitor with its entries: a null price is no entry.
std::shared_ptr<ServiceStationStructure> competitor(const char* account, const char* bf92,
                                                    const char* diesel) {
    auto station = std::make_shared<ServiceStationStructure>();
    station->setBAccount(QString::fromUtf8(account));
    if (bf92) {
        station->setPumpPrice_BF92(QString::fromUtf8(bf92));
        station->setBf92ToBeReported(true);
    }
    if (diesel) {
        station->setPumpPrice_Diesel(QString::fromUtf8(diesel));
        station->setDieselToBeReported(true);
    }
    return station;
}

const QString ownPiece = QStringLiteral("ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&"
                                        "ss_l_pris_diesel=10.19&ss_p_pris_bf92=11.09&"
                                        "ss_p_pris_diesel=9.89");

TEST(ReportBody, OwnStationThenEachCompetitorWithEntriesNumberedInListOrder) {
    const ServiceStationList competitors{competitor("55501", "11,05", nullptr),
                                         competitor("55502", nullptr, nullptr),
                                         competitor("55503", "11,15", "9,95")};
    const PriceReport report = buildPriceReport(*ownStationRecord(), competitors, "4711");
    EXPECT_EQ(report.body,
              "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&ss_p_"
              "pris_bf92=11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92=11.05&k1_pris_"
              "diesel=9.89&k2_BKonto=55503&k2_pris_bf92=11.15&k2_pris_diesel=9.95&oprettet_af="
              "4711");
    ASSERT_EQ(report.entries.size(), 2u);
    EXPECT_EQ(report.entries[0].competitor.lock(), competitors[0]);
    EXPECT_TRUE(report.entries[0].bf92);
    EXPECT_FALSE(report.entries[0].diesel);
    EXPECT_EQ(report.entries[1].competitor.lock(), competitors[2]);
    EXPECT_TRUE(report.entries[1].bf92 && report.entries[1].diesel);
    // Building sends nothing and clears nothing.
    EXPECT_TRUE(competitors[0]->bf92ToBeReported());
}

TEST(ReportBody, PiecesOfOneCompetitor) {
    const struct {
        std::shared_ptr<ServiceStationStructure> competitor;
        const char* piece;
    } cases[] = {
        {competitor("55501", nullptr, "9,95"),
         "&k1_BKonto=55501&k1_pris_bf92=11.09&k1_pris_diesel=9.95"},
        // Accepted empty because the own station had no prices for that grade.
        {competitor("55501", "", "9,95"), "&k1_BKonto=55501&k1_pris_bf92=&k1_pris_diesel=9.95"},
        {competitor("55501", "11", nullptr),
         "&k1_BKonto=55501&k1_pris_bf92=11&k1_pris_diesel=9.89"},
        // A value cannot add or change a field.
        {competitor("5&k2_BKonto=9+1", "11,05", nullptr),
         "&k1_BKonto=5%26k2_BKonto%3D9%2B1&k1_pris_bf92=11.05&k1_pris_diesel=9.89"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(buildPriceReport(*ownStationRecord(), {c.competitor}, "4711").body,
                  ownPiece + QString::fromUtf8(c.piece) + "&oprettet_af=4711")
            << c.piece;
    }
}

TEST(ReportBody, OwnStationAndEmployeeValuesAreEncodedToo) {
    auto own = ownStationRecord();
    own->setPostalcode(QStringLiteral("60 00&x=1"));
    const PriceReport report =
        buildPriceReport(*own, {competitor("55501", "11,05", nullptr)}, "47=11");
    EXPECT_TRUE(report.body.startsWith("ss_kortnr=1234&ss_postnr=60+00%26x%3D1&ss_l_pris_bf92="));
    EXPECT_TRUE(report.body.endsWith("&oprettet_af=47%3D11"));
}

TEST(ReportBody, AtMostThreeCompetitorsGoIntoABodyAndTheOthersKeepWaiting) {
    const ServiceStationList competitors{
        competitor("55501", "11,05", nullptr), competitor("55502", "11,06", nullptr),
        competitor("55503", "11,07", nullptr), competitor("55504", "11,08", nullptr)};
    const PriceReport report = buildPriceReport(*ownStationRecord(), competitors, "4711");
    EXPECT_TRUE(report.body.contains("&k3_BKonto=55503&"));
    EXPECT_FALSE(report.body.contains("k4_"));
    EXPECT_FALSE(report.body.contains("55504"));
    ASSERT_EQ(report.entries.size(), 3u);
    clearReportedMarks(report);
    EXPECT_FALSE(competitors[2]->bf92ToBeReported());
    EXPECT_TRUE(competitors[3]->bf92ToBeReported());
}

TEST(ReportBody, NoBodyWithoutAnOwnStation) {
    const ServiceStationList competitors{competitor("55501", "00,01", nullptr)};
    EXPECT_TRUE(buildPriceReport(ServiceStationStructure(), competitors, "4711").body.isEmpty());
    auto unattached = ownStationRecord();
    unattached->setCompany(QString());
    const PriceReport report = buildPriceReport(*unattached, competitors, "4711");
    EXPECT_TRUE(report.body.isEmpty());
    EXPECT_TRUE(report.entries.empty());
}

TEST(ReportBody, NothingWaitingGivesNoBody) {
    const PriceReport report = buildPriceReport(
        *ownStationRecord(), {competitor("55501", nullptr, nullptr)}, QStringLiteral("4711"));
    EXPECT_TRUE(report.body.isEmpty());
    EXPECT_TRUE(report.entries.empty());
    EXPECT_TRUE(buildPriceReport(*ownStationRecord(), {}, "4711").body.isEmpty());
}

TEST(ReportBody, SentEntriesAreUnmarkedAndTheirPricesStay) {
    const ServiceStationList competitors{competitor("55501", "11,05", nullptr),
                                         competitor("55503", "11,15", "9,95")};
    const PriceReport report = buildPriceReport(*ownStationRecord(), competitors, "4711");
    clearReportedMarks(report);
    for (const auto& station : competitors) {
        EXPECT_FALSE(station->bf92ToBeReported() || station->dieselToBeReported());
    }
    EXPECT_EQ(competitors[0]->pumpPrice_BF92(), "11,05"); // the entered price stays
}

// What the history shows is read back from the body as it was built: the station, and each
// competitor's account with both prices sent, in number order, the encoding undone.
TEST(ReportBody, ABuiltBodyReadsBackAsSent) {
    auto own = ownStationRecord();
    own->setShortID(QStringLiteral("12&4"));
    const ServiceStationList competitors{competitor("55501", "11,05", nullptr),
                                         competitor("55 03", nullptr, "9,95")};
    const SentReport sent = readReportBody(buildPriceReport(*own, competitors, "4711").body);
    EXPECT_EQ(sent.stationID, "12&4");
    ASSERT_EQ(sent.competitors.size(), 2u);
    EXPECT_EQ(sent.competitors[0].account, "55501");
    EXPECT_EQ(sent.competitors[0].bf92, "11.05");
    EXPECT_EQ(sent.competitors[0].diesel, "9.89"); // the own station's price stands in
    EXPECT_EQ(sent.competitors[1].account, "55 03");
    EXPECT_EQ(sent.competitors[1].bf92, "11.09");
    EXPECT_EQ(sent.competitors[1].diesel, "9.95");
}

TEST(ReportBody, ABodyOutOfShapeReadsAsFarAsItGoes) {
    const SentReport sent = readReportBody(
        QStringLiteral("k2_BKonto=2&garbage&k0_BKonto=0&kx_BKonto=x&k1_pris_bf92=1.00&k_=&"
                       "ss_kortnr=9&k1_BKonto=1&=&k2_pris_diesel="));
    EXPECT_EQ(sent.stationID, "9");
    ASSERT_EQ(sent.competitors.size(), 2u);
    EXPECT_EQ(sent.competitors[0].account, "1");
    EXPECT_EQ(sent.competitors[0].bf92, "1.00");
    EXPECT_EQ(sent.competitors[1].account, "2");
    EXPECT_EQ(sent.competitors[1].diesel, "");
    EXPECT_TRUE(readReportBody(QString()).competitors.empty());
}

} // namespace
