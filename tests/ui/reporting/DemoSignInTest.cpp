#include "ReportingFixture.h"

#include "DevServiceProcess.h"
#include "Login.h"
#include "RESTDataController.h"
#include "ServiceConfiguration.h"
#include "UITableView.h"
#include "Wait.h"

// The development service's demo employee 4711 reports for station 1234 with its three
// competitors: the reply the screen is built from in the app.
TEST_F(ReportingScreenTest, TheDemoSignInReplyShowsTheStationAndItsCompetitors) {
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    ServiceConfiguration::setServiceURLOverride(service.baseURL().toString());
    Login login;
    login.setUsername(QStringLiteral("4711"));
    login.setPassword(QStringLiteral("demo4711"));
    const std::unique_ptr<SignInJob> job =
        RESTDataController::dataControllor().InitiateLogin(login);
    ASSERT_TRUE(waitUntil([&] { return !job->isRunning(); }, std::chrono::seconds(5)));
    ASSERT_EQ(job->status(), ServiceJob::Status::Done);
    ASSERT_TRUE(job->employee());
    const std::shared_ptr<ServiceStationList> stations = job->stations();

    PrisIndberetningViewController* reporting =
        open(std::make_shared<ServiceStationList>(*stations));
    EXPECT_TRUE(alertTitles().isEmpty());
    EXPECT_EQ(reporting->currentStationIdLabel()->text(), QStringLiteral("1234"));
    EXPECT_FALSE(driver->find<UILabel>(QStringLiteral("lblMyActualInfo"))->text().isEmpty());
    const QList<QStringList> rows =
        TouchDriver::rows(driver->find<UITableView>(QStringLiteral("competitorView")));
    ASSERT_EQ(rows.size(), 3);
    QStringList companies;
    for (const QStringList& row : rows) {
        ASSERT_FALSE(row.isEmpty());
        companies.append(row.first().section(QStringLiteral(" - "), 0, 0));
    }
    EXPECT_EQ(companies, (QStringList{QStringLiteral("Halvik"), QStringLiteral("Vestrum"),
                                      QStringLiteral("Orka-Z")}));
    grab(QStringLiteral("reporting-demo"));
}
