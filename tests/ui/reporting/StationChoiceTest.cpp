#include "ReportingFixture.h"

#include "DevServiceProcess.h"
#include "FavoritePickerViewController.h"
#include "HeaderView.h"
#include "IdleNotification.h"
#include "NSNotificationCenter.h"
#include "QtPrinters.h"
#include "RESTDataController.h"
#include "SQLDataController.h"
#include "ServiceConfiguration.h"
#include "SignInScreen.h"
#include "StationListViewController.h"
#include "UIBarButtonItem.h"
#include "UINavigationBar.h"
#include "UINavigationController.h"
#include "UIPickerView.h"
#include "Wait.h"

namespace {

// Stores the development service's station list, as the sign-in screen does on loading.
class StationListReceiver : public SignInScreen {
public:
    void RetrieveStations(const StationList& stations) override {
        stored = SQLDataController::connection().PersistStationList(stations);
        answered = true;
    }
    void ProcessLogin(std::shared_ptr<Employee>) override {}
    void ConnectionFailed() override { answered = true; }

    bool stored = false;
    bool answered = false;
};

// The reporting screen of employee 4711 on station 1234, against the development service, with
// the service's station list stored on the device.
class StationChoiceTest : public ReportingScreenTest {
protected:
    void SetUp() override {
        ReportingScreenTest::SetUp();
        ASSERT_TRUE(service.isRunning());
        ServiceConfiguration::setServiceURLOverride(service.baseURL().toString());
        StationListReceiver receiver;
        RESTDataController::dataControllor().InitiateStationList(&receiver);
        ASSERT_TRUE(waitUntil([&] { return receiver.answered; }, std::chrono::seconds(5)));
        ASSERT_TRUE(receiver.stored);
    }

    int stationDataRequests(const QString& stationNumber) const {
        int count = 0;
        for (const QJsonObject& request : service.requests()) {
            count += request[QStringLiteral("path")].toString().endsWith(
                         QStringLiteral("/ssData/") + stationNumber)
                         ? 1
                         : 0;
        }
        return count;
    }
    UIPickerView* wheel() const {
        return driver->find<UIPickerView>(QStringLiteral("favoritePicker"));
    }
    QStringList stationButtonNumbers() const {
        QStringList numbers;
        for (UILabel* label : driver->find<UIButton>(QStringLiteral("btnMyActualShortID"))
                                  ->findChildren<UILabel*>()) {
            if (!label->text().isEmpty()) {
                numbers.append(label->text());
            }
        }
        return numbers;
    }

    DevServiceProcess service;
};

TEST_F(StationChoiceTest, APickedFavouriteReloadsTheScreenFromThePriceService) {
    SQLDataController::connection().AddFavorite(QStringLiteral("1234"), QStringLiteral("4711"));
    SQLDataController::connection().AddFavorite(QStringLiteral("1307"), QStringLiteral("4711"));
    PrisIndberetningViewController* reporting = open(demoStations());
    ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
    driver->waitForTransitions();
    ASSERT_TRUE(
        qobject_cast<FavoritePickerViewController*>(navigation()->presentedViewController()));
    ASSERT_EQ(wheel()->numberOfRowsInComponent(0), 2);

    // The favourites by city: Fjordby (1307) first.
    ASSERT_TRUE(driver->tapPicker(wheel(), 0));
    driver->waitForTransitions();
    EXPECT_FALSE(navigation()->presentedViewController());
    EXPECT_TRUE(
        log.contains(QStringLiteral("-[PrisIndberetningViewController favoritePickerPicked:]")));
    EXPECT_EQ(reporting->chosenTolvaServiceStationID(), QStringLiteral("1307"));
    EXPECT_TRUE(reporting->ssDataActitivtyIndicator()->isAnimating());

    ASSERT_TRUE(waitUntil([&] { return stationButtonNumbers() == QStringList{"1307"}; },
                          std::chrono::seconds(5)));
    TouchDriver::settle();
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_EQ(driver->find<UILabel>(QStringLiteral("lblMyActualInfo"))->text(),
              QStringLiteral("Kirkegade 105, 6030 Fjordby"));
    auto* button = driver->find<UIButton>(QStringLiteral("btnMyActualShortID"));
    ASSERT_EQ(button->findChildren<UIImageView*>().size(), 2);
    EXPECT_EQ(button->findChildren<UIImageView*>().first()->image().name(),
              QStringLiteral("tiny_Merro.jpg"));
    ASSERT_EQ(reporting->competitorList()->size(), 6u);
    EXPECT_EQ(reporting->competitorView()->numberOfRowsInSection(0), 6);
    EXPECT_EQ(TouchDriver::rows(reporting->competitorView()).value(0).value(0),
              QStringLiteral("halvik - Fjordby"));
    EXPECT_EQ(reporting->view()->findChildren<HeaderView*>().size(), 2);
    EXPECT_EQ(reporting->limWarn(), 50);
    EXPECT_EQ(reporting->limError(), 300);
    EXPECT_TRUE(alertTitles().isEmpty());
    EXPECT_EQ(stationDataRequests(QStringLiteral("1307")), 1);
    grab(QStringLiteral("reporting-after-pick"));

    // "Opdater" asks for the chosen station again.
    ASSERT_TRUE(driver->tap(QStringLiteral("btnOpdater")));
    EXPECT_TRUE(log.contains(QStringLiteral("-[PrisIndberetningViewController tolvaRefresh:]")));
    ASSERT_TRUE(waitUntil([&] { return stationDataRequests(QStringLiteral("1307")) == 2; },
                          std::chrono::seconds(5)));
    ASSERT_TRUE(waitUntil([&] { return !reporting->ssDataActitivtyIndicator()->isAnimating(); },
                          std::chrono::seconds(5)));
    EXPECT_EQ(stationButtonNumbers(), QStringList{"1307"});
    EXPECT_EQ(reporting->competitorView()->numberOfRowsInSection(0), 6);
    EXPECT_EQ(reporting->view()->findChildren<HeaderView*>().size(), 2);
}

TEST_F(StationChoiceTest, ReloadingBeforeAnyPickDoesNothing) {
    PrisIndberetningViewController* reporting = open(demoStations());
    const std::shared_ptr<ServiceStationList> stations = reporting->serviceStationList();
    ASSERT_TRUE(driver->tap(QStringLiteral("btnOpdater")));
    EXPECT_TRUE(log.contains(QStringLiteral("-[PrisIndberetningViewController tolvaRefresh:]")));
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_EQ(reporting->serviceStationList(), stations);
    EXPECT_EQ(stationButtonNumbers(), QStringList{"1234"});
    EXPECT_EQ(stationDataRequests(QStringLiteral("1234")), 0);
}

TEST_F(StationChoiceTest, AFavouriteWithoutStationNumberClosesThePickerAndRequestsNothing) {
    SQLDataController::connection().AddFavorite(QStringLiteral("1234"), QStringLiteral("4711"));
    PrisIndberetningViewController* reporting = open(demoStations());
    reporting->showPickerView(nullptr);
    driver->waitForTransitions();
    ASSERT_TRUE(navigation()->presentedViewController());
    reporting->favoritePickerPicked(std::make_shared<Favorite>());
    driver->waitForTransitions();
    EXPECT_FALSE(navigation()->presentedViewController());
    EXPECT_EQ(reporting->chosenTolvaServiceStationID(), QString());
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_EQ(service.requests().size(), 1); // the station list only
}

TEST_F(StationChoiceTest, AnEmployeeWithoutFavouritesGetsTheStationListWithTheirNumber) {
    open(demoStations());
    ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
    driver->waitForTransitions();
    TouchDriver::settle();
    auto* stationList = qobject_cast<StationListViewController*>(navigation()->topViewController());
    ASSERT_TRUE(stationList);
    EXPECT_EQ(stationList->employeeID(), QStringLiteral("4711"));
    EXPECT_FALSE(navigation()->isNavigationBarHidden());

    // A station made a favourite there is offered by the picker back on the reporting screen.
    ASSERT_TRUE(
        driver->tapRow(stationList->tableViewStationList(), NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(driver->tap(navigation()->navigationBar()->backButton()));
    driver->waitForTransitions();
    TouchDriver::settle();
    EXPECT_TRUE(navigation()->isNavigationBarHidden());
    EXPECT_EQ(NSNotificationCenter::defaultCenter().observerCount(IdleTimeDidExceed), 1);
    ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
    driver->waitForTransitions();
    EXPECT_TRUE(
        qobject_cast<FavoritePickerViewController*>(navigation()->presentedViewController()));
}

} // namespace
