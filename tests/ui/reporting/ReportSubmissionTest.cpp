#include "ReportingFixture.h"

#include "QtPrinters.h"

#include "AlertViewPresenter.h"
#include "DevServiceProcess.h"
#include "RESTDataController.h"
#include "ServiceConfiguration.h"
#include "UIActivityIndicatorView.h"
#include "UIBarButtonItem.h"
#include "Wait.h"

#include <QJsonObject>

namespace {

// Halvik's BF92 entry 11,05 and Orka-Z's 11,15 and 09,95 (as the field shows a typed 995).
const QString exampleBody = QStringLiteral(
    "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&ss_p_pris_bf92="
    "11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92=11.05&k1_pris_diesel=9.89&k2_"
    "BKonto=55503&k2_pris_bf92=11.15&k2_pris_diesel=09.95&oprettet_af=4711");

// The reporting screen against the development service, its alerts shown as the app shows them.
class ReportSubmissionTest : public ReportingScreenTest {
protected:
    void startService(const QStringList& faults = {}) {
        service = std::make_unique<DevServiceProcess>(faults);
        ASSERT_TRUE(service->isRunning());
        ServiceConfiguration::setServiceURLOverride(service->baseURL().toString());
        RESTDataController::dataControllor().setAlertPresenter(&presenter);
        RESTDataController::dataControllor().setTransferTimeout(1000);
    }

    PrisIndberetningViewController* openWithExampleEntries() {
        PrisIndberetningViewController* reporting = open(demoStations());
        EXPECT_TRUE(enterOnNumberPad(1, QStringLiteral("1105")));
        EXPECT_TRUE(enterOnNumberPad(5, QStringLiteral("1115")));
        EXPECT_TRUE(enterOnNumberPad(6, QStringLiteral("0995")));
        EXPECT_TRUE(driver->alerts().isEmpty());
        return reporting;
    }

    bool waitForAlert() {
        return waitUntil([&] { return !driver->alerts().isEmpty(); }, std::chrono::seconds(5));
    }

    // A report the service did not take: its entries wait again, and once the service answers
    // the same body arrives.
    void expectUndeliveredThenSentAgain(const QString& fault) {
        startService({QStringLiteral("indberetning=") + fault});
        PrisIndberetningViewController* reporting = openWithExampleEntries();
        ASSERT_TRUE(tapReportButton());
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver->alerts()[0].title, "Forbindelse");
        EXPECT_EQ(driver->alerts()[0].message, "Kunne ikke forbinde til serveren");
        EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
        EXPECT_TRUE(reporting->btnIndberet()->isEnabled());
        const auto& competitors = *reporting->competitorList();
        EXPECT_TRUE(competitors[0]->bf92ToBeReported());
        EXPECT_FALSE(competitors[0]->dieselToBeReported());
        EXPECT_FALSE(competitors[1]->bf92ToBeReported() || competitors[1]->dieselToBeReported());
        EXPECT_TRUE(competitors[2]->bf92ToBeReported() && competitors[2]->dieselToBeReported());
        ASSERT_TRUE(driver->tapAlertButton());

        ASSERT_TRUE(service->setFault("indberetning", "none"));
        ASSERT_TRUE(tapReportButton());
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver->alerts()[0].title, "Indberetning");
        const QList<QJsonObject> reports = service->reports();
        ASSERT_FALSE(reports.isEmpty());
        EXPECT_EQ(reports.back()["body"].toString(), exampleBody);
    }

    std::unique_ptr<DevServiceProcess> service;
    AlertViewPresenter presenter;
};

TEST_F(ReportSubmissionTest, TheReportCarriesTheEntriesWaitingAndTheVerdictShowsWithTheTime) {
    startService();
    PrisIndberetningViewController* reporting = openWithExampleEntries();
    ASSERT_TRUE(reporting->btnIndberet()->isEnabled());
    ASSERT_TRUE(tapReportButton());
    EXPECT_TRUE(log.contains(exampleBody));
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
    EXPECT_TRUE(reporting->ssDataActitivtyIndicator()->isAnimating());
    for (const auto& competitor : *reporting->competitorList()) {
        EXPECT_FALSE(competitor->bf92ToBeReported() || competitor->dieselToBeReported());
    }
    EXPECT_EQ(entryField(1)->text(), "11,05"); // the entries stay on screen

    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver->alerts()[0].title, "Indberetning");
    EXPECT_EQ(driver->alerts()[0].message, "Indberetningen blev modtaget\n 09:00:00");
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
    const QList<QJsonObject> reports = service->reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0]["body"].toString(), exampleBody);
    grab(QStringLiteral("reporting-verdict"));

    // A second press finds nothing waiting and sends nothing.
    ASSERT_TRUE(driver->tapAlertButton());
    reporting->indberetPriser(nullptr);
    TouchDriver::settle();
    EXPECT_EQ(log.count(exampleBody), 1);
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_EQ(service->requests().size(), 1);
}

TEST_F(ReportSubmissionTest, AReloadLeavesNothingWaiting) {
    startService();
    PrisIndberetningViewController* reporting = openWithExampleEntries();
    reporting->viewDidLoad(); // as after a station-data reply
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
    reporting->indberetPriser(nullptr);
    TouchDriver::settle();
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_TRUE(service->requests().isEmpty());
    EXPECT_EQ(entryField(1)->text(), "11,05"); // the reported price again
}

TEST_F(ReportSubmissionTest, AReportAnsweredWithAnErrorStatusKeepsItsEntriesWaiting) {
    expectUndeliveredThenSentAgain(QStringLiteral("status:500"));
}

TEST_F(ReportSubmissionTest, AReportWhoseConnectionDropsKeepsItsEntriesWaiting) {
    expectUndeliveredThenSentAgain(QStringLiteral("drop"));
}

TEST_F(ReportSubmissionTest, AnUndeliveredReportDoesNotMarkEntriesOfAReloadedList) {
    startService({QStringLiteral("indberetning=status:500")});
    PrisIndberetningViewController* reporting = openWithExampleEntries();
    ASSERT_TRUE(tapReportButton());
    // The lists are rebuilt from new records before the answer comes.
    auto reloaded = demoStations();
    reporting->setServiceStationList(reloaded);
    reporting->viewDidLoad();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver->alerts()[0].title, "Forbindelse");
    for (const auto& competitor : *reporting->competitorList()) {
        EXPECT_FALSE(competitor->bf92ToBeReported() || competitor->dieselToBeReported());
    }
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
}

} // namespace
