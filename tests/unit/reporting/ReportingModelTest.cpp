#include "ReportingModel.h"

#include "OwnStationRecord.h"

#include <gtest/gtest.h>

namespace {

// Station 1234 (list prices 11,39 and 10,19, pump prices 11,09 and 9,89) with the limits given,
// then competitors with the accounts 55501, 55502, …
std::shared_ptr<ServiceStationList> stations(int competitors, const QString& warning = "50",
                                             const QString& error = "300") {
    auto list = std::make_shared<ServiceStationList>();
    auto own = ownStationRecord();
    own->setValidationLimit_warning(warning);
    own->setValidationLimit_error(error);
    list->push_back(own);
    for (int n = 1; n <= competitors; ++n) {
        auto competitor = std::make_shared<ServiceStationStructure>();
        competitor->setCompany(QStringLiteral("Halvik"));
        competitor->setBAccount(QStringLiteral("5550%1").arg(n));
        // What the service sends for a competitor: its reported prices. The fields the entries
        // go to are cleared when the competitors are derived.
        competitor->setPumpPrice_BF92(QStringLiteral("11,00"));
        competitor->setListPrice_BF92(QStringLiteral("11,30"));
        competitor->setReportedCompetitorPrice_BF92(QStringLiteral("11,05"));
        list->push_back(competitor);
    }
    return list;
}

ReportingModel loaded(std::shared_ptr<ServiceStationList> list) {
    ReportingModel model;
    model.setServiceStationList(std::move(list));
    model.load();
    return model;
}

TEST(ReportingModel, WithoutAStationEverythingReadsAsAnEmptyStation) {
    // An empty list, the list a station-data request has not filled, and a first station
    // without a company: the same fallback for the limits, the entries and the report.
    auto noCompany = stations(2, "", "");
    noCompany->front()->setCompany(QString());
    for (const auto& list : {std::make_shared<ServiceStationList>(),
                             std::shared_ptr<ServiceStationList>(), noCompany}) {
        ReportingModel model;
        model.setServiceStationList(list);
        const ReportingModel::LoadOutcome outcome = model.load();
        EXPECT_TRUE(outcome.firstRun);
        EXPECT_TRUE(outcome.fallbackLimits);
        EXPECT_FALSE(outcome.stationAttached);
        EXPECT_FALSE(model.myPrimeStation());
        EXPECT_TRUE(model.ownStation().company().isEmpty());
        EXPECT_EQ(model.limWarn(), 50);
        EXPECT_EQ(model.limError(), 300);
        ASSERT_TRUE(model.competitorList());
        EXPECT_TRUE(model.competitorList()->empty());
        // Its prices read as 0.
        EXPECT_EQ(model.checkEntry(1, QStringLiteral("00,49")).verdict, PriceVerdict::Accepted);
        EXPECT_EQ(model.checkEntry(2, QStringLiteral("02,99")).verdict,
                  PriceVerdict::AcceptedWithWarning);
        EXPECT_EQ(model.checkEntry(1, QStringLiteral("03,00")).verdict, PriceVerdict::Refused);
        model.storeEntry(1, QStringLiteral("02,00"));
        EXPECT_TRUE(model.buildReport(QStringLiteral("4711")).body.isEmpty());
    }
}

TEST(ReportingModel, OnlyAMissingOrZeroLimitFallsBack) {
    const struct {
        const char* warning;
        const char* error;
        std::int32_t limWarn;
        std::int32_t limError;
        bool fallback;
    } cases[] = {
        {"50", "300", 50, 300, false}, {"", "", 50, 300, true},       {"75", "", 75, 300, true},
        {"", "250", 50, 250, true},    {"1,00", "0", 100, 300, true}, {"0", "0", 50, 300, true},
    };
    for (const auto& c : cases) {
        ReportingModel model = loaded(stations(1, c.warning, c.error));
        EXPECT_EQ(model.limWarn(), c.limWarn) << c.warning << "/" << c.error;
        EXPECT_EQ(model.limError(), c.limError) << c.warning << "/" << c.error;
        // A later load keeps the limits and falls back no more.
        const ReportingModel::LoadOutcome again = model.load();
        EXPECT_FALSE(again.firstRun);
        EXPECT_FALSE(again.fallbackLimits);
        EXPECT_EQ(model.limWarn(), c.limWarn);
    }
    ReportingModel model = loaded(stations(1));
    // A station-data reply carries no limits: the first load's stay.
    model.setServiceStationList(stations(1, "", ""));
    EXPECT_FALSE(model.load().fallbackLimits);
    EXPECT_EQ(model.limWarn(), 50);
    EXPECT_EQ(model.limError(), 300);
}

TEST(ReportingModel, CompetitorsAreTheListsOwnRecordsWithTheirTagsAndNoEntries) {
    const auto list = stations(3);
    const ReportingModel model = loaded(list);
    ASSERT_EQ(model.myPrimeStation(), list->front());
    ASSERT_EQ(model.competitorList()->size(), 3u);
    for (std::size_t k = 1; k <= 3; ++k) {
        const auto& competitor = model.competitorList()->at(k - 1);
        EXPECT_EQ(competitor, list->at(k));
        EXPECT_EQ(competitor->bf92CompetitorTextID(), 2 * static_cast<std::int64_t>(k) - 1);
        EXPECT_EQ(competitor->dieselCompetitorTextID(), 2 * static_cast<std::int64_t>(k));
        EXPECT_TRUE(competitor->pumpPrice_BF92().isEmpty());
        EXPECT_TRUE(competitor->listPrice_BF92().isEmpty());
        EXPECT_EQ(competitor->reportedCompetitorPrice_BF92(), QStringLiteral("11,05"));
    }
    EXPECT_EQ(list->front()->bf92CompetitorTextID(), 0);
    EXPECT_EQ(list->front()->pumpPrice_BF92(), QStringLiteral("11,09"));
}

TEST(ReportingModel, AStationWithoutANumberTakesTheChosenOne) {
    ReportingModel model = loaded(stations(1));
    model.setChosenTolvaServiceStationID(QStringLiteral("1307"));
    auto reply = stations(1);
    reply->front()->setShortID(QString());
    model.setServiceStationList(reply);
    model.load();
    EXPECT_EQ(model.ownStation().shortID(), QStringLiteral("1307"));
}

TEST(ReportingModel, EntriesStayWhileAStationRequestIsUnderWayAndGoWithTheNextLoad) {
    ReportingModel model = loaded(stations(2));
    const quint64 generation = model.listGeneration();
    model.storeEntry(1, QStringLiteral("11,20"));
    model.storeEntry(4, QStringLiteral("09,95"));

    // The request puts the service client's empty list in; until its reply loads the screen,
    // the competitors and their entries are those shown, and entries still go to them.
    model.setServiceStationList(std::make_shared<ServiceStationList>());
    EXPECT_TRUE(model.isOfCurrentList(generation));
    model.storeEntry(2, QStringLiteral("10,00"));
    const auto& first = model.competitorList()->at(0);
    EXPECT_EQ(first->pumpPrice_BF92(), QStringLiteral("11,20"));
    EXPECT_EQ(first->pumpPrice_Diesel(), QStringLiteral("10,00"));
    EXPECT_TRUE(first->bf92ToBeReported() && first->dieselToBeReported());
    EXPECT_TRUE(model.competitorList()->at(1)->dieselToBeReported());
    EXPECT_TRUE(model.buildReport(QStringLiteral("4711")).body.contains(u"k2_pris_diesel=09.95"));

    // The reply's load derives its competitors anew: a field made for the earlier list no longer
    // belongs to it, and nothing waits.
    model.setServiceStationList(stations(2));
    model.load();
    EXPECT_FALSE(model.isOfCurrentList(generation));
    EXPECT_TRUE(model.isOfCurrentList(model.listGeneration()));
    for (const auto& competitor : *model.competitorList()) {
        EXPECT_FALSE(competitor->bf92ToBeReported() || competitor->dieselToBeReported());
    }
    EXPECT_TRUE(model.buildReport(QStringLiteral("4711")).body.isEmpty());
}

TEST(ReportingModel, AReplyWithoutAStationDropsTheEarlierCompetitorsAndTheirEntries) {
    ReportingModel model = loaded(stations(2));
    const quint64 generation = model.listGeneration();
    model.storeEntry(1, QStringLiteral("11,20"));
    model.setServiceStationList(std::make_shared<ServiceStationList>());
    EXPECT_FALSE(model.load().stationAttached);
    EXPECT_FALSE(model.isOfCurrentList(generation));
    EXPECT_TRUE(model.competitorList()->empty());
    EXPECT_EQ(model.otherCompetitorsWaiting(3, 0), 0);
    EXPECT_TRUE(model.buildReport(QStringLiteral("4711")).body.isEmpty());
}

TEST(ReportingModel, ReportsUnderWayUntilEachHasItsFirstOutcome) {
    ReportingModel model = loaded(stations(2));
    model.storeEntry(1, QStringLiteral("11,05"));
    const PriceReport first = model.buildReport(QStringLiteral("4711"));
    EXPECT_TRUE(first.body.contains(u"k1_pris_bf92=11.05"));
    // Built, not handed over: the entries still wait.
    EXPECT_TRUE(model.competitorList()->at(0)->bf92ToBeReported());
    model.reportHandedOver(first, 7);
    EXPECT_FALSE(model.competitorList()->at(0)->bf92ToBeReported());
    EXPECT_TRUE(model.buildReport(QStringLiteral("4711")).body.isEmpty());

    model.storeEntry(4, QStringLiteral("09,95"));
    model.reportHandedOver(model.buildReport(QStringLiteral("4711")), 8);
    EXPECT_EQ(model.reportsUnderWay(), (std::vector<std::int64_t>{7, 8}));

    // Outcomes of reports this screen did not hand over, or already settled, change nothing.
    EXPECT_FALSE(model.reportSettled(3));
    EXPECT_FALSE(model.reportSettled(8));
    EXPECT_FALSE(model.reportSettled(8));
    // Dropping the state keeps the reports under way: their outcomes still come.
    model.cleanUp();
    EXPECT_EQ(model.reportsUnderWay(), (std::vector<std::int64_t>{7}));
    EXPECT_TRUE(model.reportSettled(7));
    EXPECT_TRUE(model.reportsUnderWay().empty());
}

TEST(ReportingModel, DroppedStateStoresNothingAndTheNextLoadIsAFirstOne) {
    const auto list = stations(1);
    ReportingModel model = loaded(list);
    model.setChosenTolvaServiceStationID(QStringLiteral("1307"));
    const quint64 generation = model.listGeneration();
    model.cleanUp();
    EXPECT_FALSE(model.isOfCurrentList(generation));
    EXPECT_FALSE(model.myPrimeStation());
    EXPECT_FALSE(model.competitorList());
    EXPECT_FALSE(model.chosenTolvaServiceStationID());
    EXPECT_EQ(model.limWarn(), 0);
    model.storeEntry(1, QStringLiteral("11,20"));
    EXPECT_FALSE(list->at(1)->bf92ToBeReported());
    EXPECT_TRUE(model.buildReport(QStringLiteral("4711")).body.isEmpty());
    // The stations handed over stay; the next load reads the limits again.
    EXPECT_EQ(model.serviceStationList(), list);
    EXPECT_TRUE(model.load().firstRun);
    EXPECT_EQ(model.limWarn(), 50);
}

} // namespace
