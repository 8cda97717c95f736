#include "ReportingTexts.h"
#include "CompanyLogo.h"

#include <gtest/gtest.h>

namespace {

TEST(CompanyLogo, ExactNamesPickTheirLogoAndAnyOtherTheWhiteOne) {
    const struct {
        const char* company;
        const char* image;
    } cases[] = {
        {"Halvik-Express", "tiny_halvik_express.jpg"},
        {"Halvik", "tiny_halvik.jpg"},
        {"Vestrum", "tiny_vestrum.jpg"},
        {"Baltra", "tiny_baltra.jpg"},
        {"Orka-Z", "tiny_orkaz.jpg"},
        {"Pilo", "tiny_pilo.jpg"},
        {"Dravik", "tiny_dravik.jpg"},
        {"halvik", "tiny_white.jpg"},
        {"HALVIK", "tiny_white.jpg"},
        {"Halvik ", "tiny_white.jpg"},
        {"Halvik-Express Syd", "tiny_white.jpg"},
        {"Tolva", "tiny_white.jpg"},
        {"", "tiny_white.jpg"},
    };
    for (const auto& [company, image] : cases) {
        EXPECT_EQ(companyLogoName(QString::fromUtf8(company)), QString::fromUtf8(image)) << company;
    }
}

TEST(ReportingTexts, AddressLineTrimsAddressAndCityButNotThePostalCode) {
    EXPECT_EQ(stationAddressLine(QStringLiteral("  Havnevej 3\n"), QStringLiteral("6000"),
                                 QStringLiteral(" Nordby ")),
              QStringLiteral("Havnevej 3, 6000 Nordby"));
    EXPECT_EQ(stationAddressLine(QStringLiteral("\tVej %1\r\n"), QStringLiteral(" 6000"),
                                 QStringLiteral("By")),
              QStringLiteral("Vej %1,  6000 By"));
}

TEST(ReportingTexts, HeadingBarTextsSpaceTheColumns) {
    EXPECT_EQ(headingBarText(QStringLiteral("Nuværende priser"), 20),
              QStringLiteral("Nuværende priser                    BF92       Diesel"));
    EXPECT_EQ(headingBarText(QStringLiteral("Konkurrent"), 38),
              QStringLiteral("Konkurrent                                      BF92       Diesel"));
}

TEST(ReportingTexts, CompetitorTitleAndDetail) {
    EXPECT_EQ(competitorTitle(QStringLiteral("Halvik"), QStringLiteral("Nordby")),
              QStringLiteral("Halvik - Nordby"));
    EXPECT_EQ(competitorDetail(QStringLiteral("Skolevej 20"), QStringLiteral("850")),
              QStringLiteral("Skolevej 20 (850m)"));
    EXPECT_EQ(competitorDetail(QString(), QString()), QStringLiteral(" (m)"));
}

} // namespace
