/*
 * Follows the choice of a station from the button through the picker or the station list to the
 * service's reply and what the reporting screen then shows. Some tests tap their way through,
 * others call favoritePickerPicked() directly to get at the reply's handling. Faults set on the
 * service delay or spoil its replies, a held store writer keeps favourites from being written, and
 * the service's request log shows what was really asked. SetUp already fetches the station list,
 * so that request is part of every total.
 */
#include "ReportingFixture.h"

#include "AlertViewPresenter.h"
#include "DevServiceProcess.h"
#include "FavoritePickerViewController.h"
#include "HeaderView.h"
#include "Installed.h"
#include "QtPrinters.h"
#include "RESTDataController.h"
#include "SQLDataController.h"
#include "ServiceConfiguration.h"
#include "StationListRefresh.h"
#include "StationListViewController.h"
#include "UIBarButtonItem.h"
#include "UINavigationBar.h"
#include "UINavigationController.h"
#include "UIPickerView.h"
#include "Wait.h"

#include <QEvent>

namespace {

// Carries nothing but the station number, which is enough for the picks made directly in these
// tests.
std::shared_ptr<Favorite> favourite(const QString& stationID) {
    auto chosen = std::make_shared<Favorite>();
    chosen->setStationID(stationID);
    return chosen;
}

// Counts how often a view is shown, so a moment that may pass before a test can look is seen.
class ShowCounter : public QObject {
public:
    // Qt drops an event filter when the filter object is destroyed, so the counter may be a local
    // that goes before the view it watches.
    explicit ShowCounter(QObject* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Show ? 1 : 0;
        // False lets the event go on to the view, which is therefore shown as usual.
        return false;
    }

    int count = 0;
};

// The reporting screen of employee 4711 on station 1234, against the development service, with
// the service's station list stored on the device.
class StationChoiceTest : public ReportingScreenTest {
protected:
    void SetUp() override {
        ReportingScreenTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // service.
        ASSERT_TRUE(service.isRunning());
        ServiceConfiguration::setServiceURLOverride(service.baseURL().toString());
        installedAlerts.emplace(presenter);
        // The development service's station list, stored as the sign-in screen has it stored.
        bool stored = false;
        // Connected before start(), so that the signal cannot come before someone listens.
        QObject::connect(&StationListRefresh::shared(), &StationListRefresh::stationListStored,
                         [&] { stored = true; });
        StationListRefresh::shared().start();
        ASSERT_TRUE(waitUntil([&] { return stored; }, std::chrono::seconds(5)));
    }

    // Reads the service's log afresh on each call, so it can be polled in waitUntil(). It counts
    // requests that have arrived, whether or not they have been answered.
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
    // The station number is a label inside the button and not its title. A button that shows only
    // "Vælg" therefore gives an empty list.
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

    AlertViewPresenter presenter;
    // Declared after the presenter, so it is destroyed first and the presenter outlives its
    // installation.
    std::optional<Installed<AlertPresenter>> installedAlerts;
    // Each test gets a service process of its own, so request counts start from zero.
    DevServiceProcess service;
};

TEST_F(StationChoiceTest, APickedFavouriteReloadsTheScreenFromThePriceService) {
    // Two favourites make the button open the picker; with none it leads to the station list.
    SQLDataController::connection().AddFavorite(QStringLiteral("1234"), QStringLiteral("4711"));
    SQLDataController::connection().AddFavorite(QStringLiteral("1307"), QStringLiteral("4711"));
    PrisIndberetningViewController* reporting = open(demoStations());
    ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
    driver->waitForTransitions();
    ASSERT_TRUE(
        qobject_cast<FavoritePickerViewController*>(navigation()->presentedViewController()));
    ASSERT_EQ(wheel()->numberOfRowsInComponent(0), 2);

    // The favourites by city: Fjordby (1307) first. The reply may come back during the picker's
    // slide, so the indicator is seen as it starts, not afterwards.
    ShowCounter indicatorShown(reporting->ssDataActitivtyIndicator());
    ASSERT_TRUE(driver->tapPicker(wheel(), 0));
    driver->waitForTransitions();
    EXPECT_FALSE(navigation()->presentedViewController());
    EXPECT_TRUE(
        log.contains(QStringLiteral("-[PrisIndberetningViewController favoritePickerPicked:]")));
    EXPECT_EQ(reporting->model().chosenTolvaServiceStationID(), QStringLiteral("1307"));
    EXPECT_EQ(indicatorShown.count, 1);

    // The new number on the button is the sign that the reply has been loaded; the checks below
    // depend on it.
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
    ASSERT_EQ(reporting->model().competitorList()->size(), 6u);
    EXPECT_EQ(reporting->competitorView()->numberOfRowsInSection(0), 6);
    EXPECT_EQ(TouchDriver::rows(reporting->competitorView()).value(0).value(0),
              QStringLiteral("halvik - Fjordby"));
    EXPECT_EQ(reporting->view()->findChildren<HeaderView*>().size(), 2);
    EXPECT_EQ(reporting->model().limWarn(), 50);
    EXPECT_EQ(reporting->model().limError(), 300);
    EXPECT_TRUE(alertTitles().isEmpty());
    // One request for one pick; the refresh below then has to bring the count to exactly two.
    EXPECT_EQ(stationDataRequests(QStringLiteral("1307")), 1);
    grab(QStringLiteral("reporting-after-pick"));

    // "Opdater" asks for the chosen station again.
    ASSERT_TRUE(driver->tap(QStringLiteral("btnOpdater")));
    EXPECT_TRUE(log.contains(QStringLiteral("-[PrisIndberetningViewController tolvaRefresh:]")));
    ASSERT_TRUE(waitUntil([&] { return stationDataRequests(QStringLiteral("1307")) == 2; },
                          std::chrono::seconds(5)));
    // A count of two only says that the second request has arrived. The reply comes later, and the
    // indicator stops when it has been dealt with.
    ASSERT_TRUE(waitUntil([&] { return !reporting->ssDataActitivtyIndicator()->isAnimating(); },
                          std::chrono::seconds(5)));
    EXPECT_EQ(stationButtonNumbers(), QStringList{"1307"});
    EXPECT_EQ(reporting->competitorView()->numberOfRowsInSection(0), 6);
    // Still two after the second load: a reload replaces the headers and does not add to them.
    EXPECT_EQ(reporting->view()->findChildren<HeaderView*>().size(), 2);
}

// The refresh goes by the station picked, not by the one the screen was opened on. Here the tap is
// logged, but with no pick there is nothing to ask for.
TEST_F(StationChoiceTest, ReloadingBeforeAnyPickDoesNothing) {
    PrisIndberetningViewController* reporting = open(demoStations());
    const std::shared_ptr<ServiceStationList> stations = reporting->model().serviceStationList();
    ASSERT_TRUE(driver->tap(QStringLiteral("btnOpdater")));
    EXPECT_TRUE(log.contains(QStringLiteral("-[PrisIndberetningViewController tolvaRefresh:]")));
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    // Compares pointers, so even a new list with the same contents would fail.
    EXPECT_EQ(reporting->model().serviceStationList(), stations);
    EXPECT_EQ(stationButtonNumbers(), QStringList{"1234"});
    EXPECT_EQ(stationDataRequests(QStringLiteral("1234")), 0);
}

TEST_F(StationChoiceTest, AFavouriteWithoutStationNumberClosesThePickerAndRequestsNothing) {
    SQLDataController::connection().AddFavorite(QStringLiteral("1234"), QStringLiteral("4711"));
    PrisIndberetningViewController* reporting = open(demoStations());
    // The picker has to be up first, or its absence at the end would prove nothing.
    reporting->showPickerView(nullptr);
    driver->waitForTransitions();
    ASSERT_TRUE(navigation()->presentedViewController());
    // A default Favorite has no station number. The pick still closes the picker, but no station
    // is chosen and no request goes out.
    reporting->favoritePickerPicked(std::make_shared<Favorite>());
    driver->waitForTransitions();
    EXPECT_FALSE(navigation()->presentedViewController());
    EXPECT_EQ(reporting->model().chosenTolvaServiceStationID(), QString());
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_EQ(service.requests().size(), 1); // the station list only
}

TEST_F(StationChoiceTest, AnEmployeeWithoutFavouritesGetsTheStationListWithTheirNumber) {
    open(demoStations());
    ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
    driver->waitForTransitions();
    TouchDriver::settle();
    // With no favourites the list is pushed on the navigation stack, where the picker would be
    // presented over it.
    auto* stationList = qobject_cast<StationListViewController*>(navigation()->topViewController());
    ASSERT_TRUE(stationList);
    EXPECT_EQ(stationList->employeeID(), QStringLiteral("4711"));
    EXPECT_FALSE(navigation()->isNavigationBarHidden());

    // A station made a favourite there is offered by the picker back on the reporting screen.
    ASSERT_TRUE(
        driver->tapRow(stationList->tableViewStationList(), NSIndexPath::indexPathForRow(0, 0)));
    // Waits until the favourite is in the store, so this test covers the plain case; the next one
    // taps while the write is still held.
    ASSERT_TRUE(storeWritesDone());
    ASSERT_TRUE(driver->tap(navigation()->navigationBar()->backButton()));
    driver->waitForTransitions();
    TouchDriver::settle();
    EXPECT_TRUE(navigation()->isNavigationBarHidden());
    // Coming back must not register a second idle observer beside the first.
    EXPECT_EQ(idleObservers(), 1);
    ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
    driver->waitForTransitions();
    EXPECT_TRUE(
        qobject_cast<FavoritePickerViewController*>(navigation()->presentedViewController()));
}

TEST_F(StationChoiceTest, AFavouriteStillOnItsWayToTheStoreIsOfferedByThePicker) {
    open(demoStations());
    ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
    driver->waitForTransitions();
    auto* stationList = qobject_cast<StationListViewController*>(navigation()->topViewController());
    ASSERT_TRUE(stationList);
    TouchDriver::settle();
    {
        // Holds back store writes until the end of this block, so the favourite tapped next stays
        // unwritten during the checks inside.
        HeldStoreWriter busyDisk;
        ASSERT_TRUE(driver->tapRow(stationList->tableViewStationList(),
                                   NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_TRUE(driver->tap(navigation()->navigationBar()->backButton()));
        driver->waitForTransitions();
        TouchDriver::settle();
        // The number of screens is kept because a choice made too early would find no favourites
        // and push the station list, which the check for a presented picker would miss.
        const qsizetype screens = navigation()->viewControllers().size();
        // Tapped twice while the favourite is written: the choice opens once it is there.
        ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
        ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
        EXPECT_FALSE(navigation()->presentedViewController());
        EXPECT_EQ(navigation()->viewControllers().size(), screens);
    }
    // Leaving the block released the writer, so the write and then the awaited choice can now go
    // through.
    ASSERT_TRUE(waitUntil([&] { return navigation()->presentedViewController(); }));
    driver->waitForTransitions();
    ASSERT_TRUE(
        qobject_cast<FavoritePickerViewController*>(navigation()->presentedViewController()));
    EXPECT_EQ(wheel()->numberOfRowsInComponent(0), 1);
}

TEST_F(StationChoiceTest, ALateAnswerForAnEarlierPickDoesNotReplaceALaterOne) {
    PrisIndberetningViewController* reporting = open(demoStations());
    ASSERT_TRUE(service.setFault(QStringLiteral("ssData"), QStringLiteral("delay:300")));
    reporting->favoritePickerPicked(favourite(QStringLiteral("1250")));
    // The first request must have reached the service while the delay is in force. If the fault
    // were lifted sooner, that request could be answered at once and would no longer be late.
    ASSERT_TRUE(waitUntil([&] { return stationDataRequests(QStringLiteral("1250")) == 1; }));
    ASSERT_TRUE(service.setFault(QStringLiteral("ssData"), QStringLiteral("none")));
    reporting->favoritePickerPicked(favourite(QStringLiteral("1307")));
    ASSERT_TRUE(waitUntil([&] { return stationButtonNumbers() == QStringList{"1307"}; }));
    // Past the moment the earlier answer was due, the screen still shows the later pick.
    EXPECT_FALSE(waitUntil([&] { return stationButtonNumbers() != QStringList{"1307"}; },
                           std::chrono::milliseconds(600)));
    EXPECT_EQ(reporting->model().chosenTolvaServiceStationID(), QStringLiteral("1307"));
    ASSERT_TRUE(reporting->model().myPrimeStation());
    EXPECT_EQ(reporting->model().myPrimeStation()->shortID(), QStringLiteral("1307"));
    EXPECT_EQ(driver->find<UILabel>(QStringLiteral("lblMyActualInfo"))->text(),
              QStringLiteral("Kirkegade 105, 6030 Fjordby"));
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_TRUE(alertTitles().isEmpty());
}

// A station the service has no data for: nothing of the earlier station stays to be checked
// against or reported for.
TEST_F(StationChoiceTest, AStationWithoutDataShowsTheWholeNoStationState) {
    PrisIndberetningViewController* reporting = open(demoStations());
    reporting->viewDidLoad();
    ASSERT_EQ(stationButtonNumbers(), QStringList{"1234"});
    // Gives the screen a typed price, so there is something of the earlier station that could be
    // left behind.
    ASSERT_TRUE(enterOnNumberPad(1, QStringLiteral("1120")));
    // Taken just before the pick, so that what the pick causes can be told from the requests
    // before it.
    const int requestsBefore = service.requests().size();
    reporting->favoritePickerPicked(favourite(QStringLiteral("9999")));
    ASSERT_TRUE(waitUntil([&] { return !reporting->ssDataActitivtyIndicator()->isAnimating(); }));

    TouchDriver::settle();
    auto* button = driver->find<UIButton>(QStringLiteral("btnMyActualShortID"));
    EXPECT_EQ(TouchDriver::textOf(button), QStringLiteral("Vælg"));
    EXPECT_TRUE(button->findChildren<UIImageView*>().isEmpty());
    EXPECT_TRUE(stationButtonNumbers().isEmpty());
    EXPECT_FALSE(reporting->model().myPrimeStation());
    EXPECT_TRUE(reporting->model().competitorList()->empty());
    EXPECT_EQ(reporting->competitorView()->numberOfRowsInSection(0), 0);
    for (const QStringList& row : TouchDriver::rows(reporting->actualPricesView())) {
        // Prices are shown with a decimal comma, so a comma in a row would mean that a price is
        // still there.
        EXPECT_FALSE(row.join(QString()).contains(QLatin1Char(',')));
    }
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
    // Called directly, since a disabled button takes no tap; the method has to hold back by itself
    // too.
    reporting->indberetPriser(nullptr);
    TouchDriver::settle();
    // The one extra request is the one for station 9999. A report sent for it would make two.
    EXPECT_EQ(service.requests().size(), requestsBefore + 1);
    EXPECT_TRUE(alertTitles().isEmpty());
}

TEST_F(StationChoiceTest, AFailedStationRequestLeavesTheStationButtonAsItWas) {
    // A body that is not the service's answer fails the request as a status 500 does.
    const struct {
        bool attached;
        QString title;
        QStringList numbers;
        const char* fault;
    } cases[] = {{true, QString(), {"1234"}, "status:500"},
                 {false, QStringLiteral("Vælg"), {}, "status:500"},
                 {true, QString(), {"1234"}, "notjson"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fault) + (c.attached ? " attached" : " none attached"));
        auto stations = demoStations();
        if (!c.attached) {
            // Without a company the station is not shown as attached: the button falls back to its
            // title and has no number.
            stations->front()->setCompany(QString());
        }
        PrisIndberetningViewController* reporting = open(stations);
        ASSERT_TRUE(service.setFault(QStringLiteral("ssData"), QString::fromLatin1(c.fault)));
        reporting->favoritePickerPicked(favourite(QStringLiteral("1307")));
        // The failed request also stops the indicator, which makes it the common end to wait for
        // in all three cases.
        ASSERT_TRUE(
            waitUntil([&] { return !reporting->ssDataActitivtyIndicator()->isAnimating(); }));
        EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Forbindelse")});
        // Closed before the next round, which expects exactly one alert title and needs the screen
        // free.
        ASSERT_TRUE(driver->tapAlertButton());
        EXPECT_EQ(TouchDriver::textOf(driver->find<UIButton>(QStringLiteral("btnMyActualShortID"))),
                  c.title);
        EXPECT_EQ(stationButtonNumbers(), c.numbers);
        // The fault stays on the service until it is changed, so it is cleared before the next
        // round opens its screen.
        ASSERT_TRUE(service.setFault(QStringLiteral("ssData"), QStringLiteral("none")));
    }
}

// An answer that arrives while the screen slides away after a sign-out belongs to the employee
// who left: it loads nothing and shows nothing over the sign-in screen.
TEST_F(StationChoiceTest, AStationAnswerAfterTheSignOutChangesNothing) {
    PrisIndberetningViewController* reporting = open(demoStations());
    // The sign-out slides, as in the app, and the answer comes back while it does.
    UIView::setAnimationsEnabled(true);
    // A shared_ptr runs its deleter even for a null pointer, where a unique_ptr would not.
    // Animations are therefore switched off again on every way out, a failed ASSERT included.
    const std::shared_ptr<void> animationsOffAgain(
        nullptr, [](void*) { UIView::setAnimationsEnabled(false); });
    // The delay keeps the answer back until the sign-out has been tapped.
    ASSERT_TRUE(service.setFault(QStringLiteral("ssData"), QStringLiteral("delay:100")));
    reporting->favoritePickerPicked(favourite(QStringLiteral("1307")));
    ASSERT_TRUE(driver->tap(QStringLiteral("btnLogUd")));
    // Makes sure that the answer really came. Without this wait the test could pass because
    // nothing had arrived yet.
    ASSERT_TRUE(
        waitUntil([&] { return log.contains(QStringLiteral("connectionDidFinishLoading")); }));
    driver->waitForTransitions();
    TouchDriver::settle();
    // Only the root, the sign-in screen, is left on the stack.
    EXPECT_EQ(navigation()->viewControllers().size(), 1);
    EXPECT_TRUE(alertTitles().isEmpty());
}

// The station choice awaited when the employee signs out is the leaving employee's: it opens
// nothing over the sign-in screen.
TEST_F(StationChoiceTest, AStationChoiceAwaitedAtTheSignOutOpensNothing) {
    // With a favourite stored, the awaited choice would have a picker to open, so its absence
    // below means something.
    SQLDataController::connection().AddFavorite(QStringLiteral("1234"), QStringLiteral("4711"));
    open(demoStations());
    // The sign-out slides, as in the app, and the favourites are read while it does.
    UIView::setAnimationsEnabled(true);
    const std::shared_ptr<void> animationsOffAgain(
        nullptr, [](void*) { UIView::setAnimationsEnabled(false); });
    {
        // The choice waits for the held store, so it is still pending when the sign-out is tapped
        // on the next lines.
        HeldStoreWriter busyDisk;
        ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
        ASSERT_TRUE(driver->tap(QStringLiteral("btnLogUd")));
    }
    // Lets the awaited read run its course before the checks, so that a picker it wrongly opened
    // would be seen.
    ASSERT_TRUE(storeWritesDone());
    driver->waitForTransitions();
    TouchDriver::settle();
    EXPECT_FALSE(navigation()->presentedViewController());
    EXPECT_EQ(navigation()->viewControllers().size(), 1);
}

} // namespace
