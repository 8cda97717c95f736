#include "PriceValidation.h"

#include "PriceValue.h"

#include <gtest/gtest.h>

namespace {

const QString warning50 =
    QStringLiteral("Advarsel, der ændres med mere end 50 øre\ni forhold til Tolva pumpepris");
const QString error300 =
    QStringLiteral("Der kan max ændres med 300 øre\ni forhold til Tolva listepris");

// List price 11,39, pump price 11,09, warning limit 50, error limit 300.
TEST(PriceValidation, EntriesAgainstListAndPumpPriceWithTheBoundaries) {
    const struct {
        const char* typed;
        PriceVerdict verdict;
        const QString* message;
    } cases[] = {
        {"11,20", PriceVerdict::Accepted, nullptr},
        {"10,59", PriceVerdict::AcceptedWithWarning, &warning50}, // P - v = 50 reaches the limit
        {"10,60", PriceVerdict::Accepted, nullptr},               // one øre closer
        {"11,59", PriceVerdict::AcceptedWithWarning, &warning50}, // P - v = -50
        {"11,58", PriceVerdict::Accepted, nullptr},
        {"14,39", PriceVerdict::Refused, &error300},              // L - v = -300
        {"14,38", PriceVerdict::AcceptedWithWarning, &warning50}, // one øre closer
        {"08,39", PriceVerdict::Refused, &error300},              // L - v = 300
        {"08,40", PriceVerdict::AcceptedWithWarning, &warning50}, // L - v = 299
        {"", PriceVerdict::Refused, &error300},                   // cleared: 0 øre
        {"11,09", PriceVerdict::Accepted, nullptr},               // the pump price itself
    };
    for (const auto& c : cases) {
        const PriceCheck check =
            checkPrice(Field2Int(QString::fromUtf8(c.typed)), 1139, 1109, 50, 300);
        EXPECT_EQ(check.verdict, c.verdict) << c.typed;
        EXPECT_EQ(check.message, c.message ? *c.message : QString()) << c.typed;
    }
}

TEST(PriceValidation, WithoutOwnPricesAnEmptyEntryPassesAndExtremesDoNotOverflow) {
    EXPECT_EQ(checkPrice(0, 0, 0, 50, 300).verdict, PriceVerdict::Accepted);
    EXPECT_EQ(checkPrice(2147483647, 0, 0, 50, 300).verdict, PriceVerdict::Refused);
    EXPECT_EQ(checkPrice(0, 2147483647, 0, 50, 300).verdict, PriceVerdict::Refused);
    EXPECT_EQ(checkPrice(1000, 1000, 1000, 75, 2147483647).verdict, PriceVerdict::Accepted);
}

std::shared_ptr<ServiceStationStructure> competitor(int k, bool bf92Waiting, bool dieselWaiting) {
    auto station = std::make_shared<ServiceStationStructure>();
    station->setBf92CompetitorTextID(2 * k - 1);
    station->setDieselCompetitorTextID(2 * k);
    station->setBf92ToBeReported(bf92Waiting);
    station->setDieselToBeReported(dieselWaiting);
    return station;
}

TEST(PriceValidation, TheBeginTestCountsOtherCompetitorsWithEntriesWaiting) {
    // A, B and C wait (by either grade), D has nothing.
    const ServiceStationList competitors{competitor(1, true, false), competitor(2, false, true),
                                         competitor(3, true, true), competitor(4, false, false)};
    const std::pair<int, int> cases[] = {
        {7, 3}, {8, 3}, // D's fields: three others wait, the limit is reached
        {1, 2}, {2, 2}, // A's either grade: A itself does not count
        {6, 2}, {9, 3}, // a tag nobody owns
    };
    for (const auto& [tag, waiting] : cases) {
        EXPECT_EQ(otherCompetitorsWaiting(competitors, tag), waiting) << tag;
    }
    EXPECT_GE(otherCompetitorsWaiting(competitors, 7), mostCompetitorsWaiting);
    EXPECT_LT(otherCompetitorsWaiting(competitors, 1), mostCompetitorsWaiting);
    EXPECT_EQ(otherCompetitorsWaiting({}, 1), 0);
}

TEST(PriceValidation, TheEntryBeingMadeCountsForItsCompetitor) {
    // A and B wait; C's field is being edited, its entry not yet stored.
    const ServiceStationList competitors{competitor(1, true, false), competitor(2, false, true),
                                         competitor(3, false, false), competitor(4, false, false)};
    const struct {
        std::int64_t tag;
        std::int64_t beingMade;
        int waiting;
    } cases[] = {
        {7, 5, 3}, // D while C's BF92 is typed: three, so D is refused
        {7, 6, 3}, // the same for C's Diesel
        {6, 5, 2}, // C's other grade: C does not count against itself
        {7, 1, 2}, // A's entry again: A counts once
        {7, 0, 2}, // nothing being made
    };
    for (const auto& c : cases) {
        EXPECT_EQ(otherCompetitorsWaiting(competitors, c.tag, c.beingMade), c.waiting)
            << c.tag << " " << c.beingMade;
    }
}

} // namespace
