#include "ReportingFixture.h"

#include "AlertViewPresenter.h"
#include "DevServiceProcess.h"
#include "Installed.h"
#include "LogOutWindow.h"
#include "LoginViewController.h"
#include "PrisIndberetningViewController.h"
#include "QtPrinters.h"
#include "ReportSender.h"
#include "ServiceConfiguration.h"
#include "TouchDriver.h"
#include "UINavigationController.h"
#include "UIScreen.h"
#include "UITableView.h"
#include "UITextField.h"
#include "Wait.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// An employee's whole way through the window against the development service: sign in, type a
// competitor's price on the number pad, send the report and read the verdict; the service keeps
// the report exactly as the app built it.
// The sender and the service outlive the window, as the app delegate's do.
class EndToEndReport : public ScreenTest {
protected:
    DevServiceProcess service;
    AlertViewPresenter presenter;
    std::optional<Installed<AlertPresenter>> installedAlerts;
    std::unique_ptr<ReportSender> sender;
};

TEST_F(EndToEndReport, SignInTypeOnThePadReportAndTheServiceStoresTheBody) {
    ASSERT_TRUE(service.isRunning());
    ServiceConfiguration::setServiceURLOverride(service.baseURL().toString());
    installedAlerts.emplace(presenter);
    sender = std::make_unique<ReportSender>(services->store().outbox(), services->writer(),
                                            services->client(), &presenter, std::chrono::hours(12));
    ReportSender::install(sender.get());
    // Not the first sign-in on this device, so no information screen covers the rows.
    services->store().setFirstLogin(QStringLiteral("4711"));

    auto idleWatching = std::make_unique<LogOutWindow>(UIScreen::mainScreen().bounds());
    idleWatching->setRootViewController(new UINavigationController(new LoginViewController));
    show(std::move(idleWatching));
    TouchDriver::settle();

    ASSERT_TRUE(driver->tap(QStringLiteral("txtLogin")));
    while (!TouchDriver::textOf(driver->find(QStringLiteral("txtLogin"))).isEmpty()) {
        ASSERT_TRUE(driver->tapNumberPadKey(QStringLiteral("delete")));
    }
    ASSERT_TRUE(driver->typeOnNumberPad(QStringLiteral("4711")));
    ASSERT_TRUE(driver->tap(QStringLiteral("txtPassword")));
    driver->type(QStringLiteral("demo4711"));
    ASSERT_TRUE(driver->tap(QStringLiteral("btnLogin")));
    ASSERT_TRUE(waitUntil(
        [&] {
            return qobject_cast<PrisIndberetningViewController*>(navigation()->topViewController());
        },
        std::chrono::seconds(5)));
    ASSERT_TRUE(driver->waitForTransitions());
    TouchDriver::settle();

    // Halvik's BF92 field shows its reported 11,05; four digits make a whole new price.
    UITextField* halvikBF92 = competitorEntryField(*driver, 1);
    ASSERT_TRUE(halvikBF92);
    ASSERT_TRUE(driver->tap(halvikBF92));
    ASSERT_TRUE(driver->waitForTransitions());
    ASSERT_TRUE(driver->isKeyboardShowing());
    ASSERT_TRUE(driver->typeOnNumberPad(QStringLiteral("1098")));
    EXPECT_EQ(halvikBF92->text(), "10,98");
    ASSERT_TRUE(driver->tap(QStringLiteral("btnFaerdig")));
    ASSERT_TRUE(driver->waitForTransitions());
    EXPECT_FALSE(driver->isKeyboardShowing());
    ASSERT_TRUE(driver->alerts().isEmpty());

    ASSERT_TRUE(driver->tap(QStringLiteral("btnIndberet")));
    ASSERT_TRUE(waitUntil([&] { return !driver->alerts().isEmpty(); }, std::chrono::seconds(5)));
    ASSERT_EQ(driver->alerts().size(), 1);
    EXPECT_EQ(driver->alerts()[0].title, "Indberetning");
    EXPECT_EQ(driver->alerts()[0].message, "Indberetningen blev modtaget\n 09:00:00");

    const QList<QJsonObject> reports = service.reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0]["body"].toString(),
              "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&ss_p_"
              "pris_bf92=11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92=10.98&k1_pris_"
              "diesel=9.89&oprettet_af=4711");
    EXPECT_EQ(reports[0]["resultat"].toString(), "OK");
    EXPECT_TRUE(driver->tapAlertButton());
}

} // namespace
