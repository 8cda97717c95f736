#include "ReportingFixture.h"

#include "AlertViewPresenter.h"
#include "DevServiceProcess.h"
#include "DocumentsDirectory.h"
#include "LogOutWindow.h"
#include "LoginViewController.h"
#include "PrisIndberetningViewController.h"
#include "QtPrinters.h"
#include "RESTDataController.h"
#include "ReportSender.h"
#include "SQLDataController.h"
#include "ServiceConfiguration.h"
#include "TestClock.h"
#include "TouchDriver.h"
#include "UINavigationController.h"
#include "UIScreen.h"
#include "UITableView.h"
#include "UITextField.h"
#include "Wait.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The app's layouts; the toolkit's registry header has the same name.
#include <AppLayouts.h>

namespace {

// An employee's whole way through the window against the development service: sign in, type a
// competitor's price on the number pad, send the report and read the verdict; the service keeps
// the report exactly as the app built it.
TEST(EndToEndReport, SignInTypeOnThePadReportAndTheServiceStoresTheBody) {
    TestClock clock;
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    registerLayouts();
    ServiceConfiguration::setServiceURLOverride(service.baseURL().toString());
    setDocumentsDirectory(documents.path());
    AlertViewPresenter presenter;
    RESTDataController::dataControllor().setAlertPresenter(&presenter);
    ReportSender sender(SQLDataController::connection().outbox(),
                        RESTDataController::dataControllor(), &presenter, std::chrono::hours(12));
    ReportSender::install(&sender);
    // Not the first sign-in on this device, so no information screen covers the rows.
    SQLDataController::connection().setFirstLogin(QStringLiteral("4711"));

    LogOutWindow window(UIScreen::mainScreen().bounds());
    auto* navigation = new UINavigationController(new LoginViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    TouchDriver driver(&window);
    TouchDriver::settle();

    ASSERT_TRUE(driver.tap(QStringLiteral("txtLogin")));
    while (!TouchDriver::textOf(driver.find(QStringLiteral("txtLogin"))).isEmpty()) {
        ASSERT_TRUE(driver.tapNumberPadKey(QStringLiteral("delete")));
    }
    ASSERT_TRUE(driver.typeOnNumberPad(QStringLiteral("4711")));
    ASSERT_TRUE(driver.tap(QStringLiteral("txtPassword")));
    driver.type(QStringLiteral("demo4711"));
    ASSERT_TRUE(driver.tap(QStringLiteral("btnLogin")));
    ASSERT_TRUE(waitUntil(
        [&] {
            return qobject_cast<PrisIndberetningViewController*>(navigation->topViewController());
        },
        std::chrono::seconds(5)));
    ASSERT_TRUE(driver.waitForTransitions());
    TouchDriver::settle();

    // Halvik's BF92 field shows its reported 11,05; four digits make a whole new price.
    UITextField* halvikBF92 = competitorEntryField(driver, 1);
    ASSERT_TRUE(halvikBF92);
    ASSERT_TRUE(driver.tap(halvikBF92));
    ASSERT_TRUE(driver.waitForTransitions());
    ASSERT_TRUE(driver.isKeyboardShowing());
    ASSERT_TRUE(driver.typeOnNumberPad(QStringLiteral("1098")));
    EXPECT_EQ(halvikBF92->text(), "10,98");
    ASSERT_TRUE(driver.tap(QStringLiteral("btnFaerdig")));
    ASSERT_TRUE(driver.waitForTransitions());
    EXPECT_FALSE(driver.isKeyboardShowing());
    ASSERT_TRUE(driver.alerts().isEmpty());

    ASSERT_TRUE(driver.tap(QStringLiteral("btnIndberet")));
    ASSERT_TRUE(waitUntil([&] { return !driver.alerts().isEmpty(); }, std::chrono::seconds(5)));
    ASSERT_EQ(driver.alerts().size(), 1);
    EXPECT_EQ(driver.alerts()[0].title, "Indberetning");
    EXPECT_EQ(driver.alerts()[0].message, "Indberetningen blev modtaget\n 09:00:00");

    const QList<QJsonObject> reports = service.reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0]["body"].toString(),
              "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&ss_p_"
              "pris_bf92=11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92=10.98&k1_pris_"
              "diesel=9.89&oprettet_af=4711");
    EXPECT_EQ(reports[0]["resultat"].toString(), "OK");
    EXPECT_TRUE(driver.tapAlertButton());
}

} // namespace
