/*
 * Checks what the reporting screen shows and keeps after loading: validation limits, station
 * button and address, competitor records, heading bars, information screen, sign-out and
 * orientation. Most tests adjust the demo stations, open the screen through the fixture and then
 * compare the model, the views, the log or the alerts. The station list is shared with the screen,
 * so changes that loading makes to its records can be seen from the test. Some tests call
 * viewDidLoad a second time, because a reload must not repeat what belongs to the first load.
 * Brand entries are stored before the screen is opened.
 */
#include "ReportingFixture.h"

#include "AppInfoViewController.h"
#include "HeaderView.h"
#include "LogOutWindow.h"
#include "UIAlertView.h"
#include "UINavigationController.h"

#include <QImage>

namespace {

const QString fallbackTitle = QStringLiteral("Validation value warning");

// Collects the label texts bar by bar, so one list comparison shows both a changed heading and a
// bar that was built twice.
QStringList headingTexts(UIView* view) {
    QStringList texts;
    for (HeaderView* bar : view->findChildren<HeaderView*>()) {
        for (UILabel* label : bar->findChildren<UILabel*>()) {
            texts.append(label->text());
        }
    }
    return texts;
}

// The demo limits equal the fallback values 50 and 300, so the numbers alone cannot tell where
// they came from. The missing error line in the log and the missing alert show that no fallback
// took place.
TEST_F(ReportingScreenTest, LimitsFromTheSignInReplyNeedNoFallback) {
    PrisIndberetningViewController* reporting = open(demoStations());
    EXPECT_EQ(reporting->model().limWarn(), 50);
    EXPECT_EQ(reporting->model().limError(), 300);
    EXPECT_TRUE(log.contains(QStringLiteral("warn: 50, err: 300")));
    EXPECT_FALSE(log.contains(QStringLiteral("ERORR!")));
    EXPECT_TRUE(alertTitles().isEmpty());
}

TEST_F(ReportingScreenTest, MissingLimitsFallBackWithAnAlertCarryingTheTime) {
    auto stations = demoStations();
    stations->front()->setValidationLimit_warning({});
    stations->front()->setValidationLimit_error({});
    PrisIndberetningViewController* reporting = open(stations);
    EXPECT_EQ(reporting->model().limWarn(), 50);
    EXPECT_EQ(reporting->model().limError(), 300);
    // An empty limit is logged as 0 before the fallback, and a second log line gives the values
    // put in its place. The searched text has to match the app's log letter for letter, its
    // spelling included.
    EXPECT_TRUE(log.contains(QStringLiteral("warn: 0, err: 0")));
    EXPECT_TRUE(log.contains(QStringLiteral("ERORR! warn: 50, err: 300")));
    const auto alerts = driver->alerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, fallbackTitle);
    // The message ends in the time of the alert, so this comparison holds only while the app's
    // clock reads 09:00:00 under test.
    EXPECT_EQ(alerts[0].message,
              QStringLiteral("Fallback validation limits enforced (50/300) 09:00:00"));
    EXPECT_TRUE(driver->tapAlertButton());
    EXPECT_TRUE(driver->alerts().isEmpty());
}

// Each limit falls back by itself: the given 75 stays and only the empty error limit becomes 300.
// The message still names the fallback pair 50/300, not the pair 75/300 that is in force.
TEST_F(ReportingScreenTest, OnlyTheMissingLimitFallsBack) {
    auto stations = demoStations();
    stations->front()->setValidationLimit_warning(QStringLiteral("75"));
    stations->front()->setValidationLimit_error({});
    PrisIndberetningViewController* reporting = open(stations);
    EXPECT_EQ(reporting->model().limWarn(), 75);
    EXPECT_EQ(reporting->model().limError(), 300);
    EXPECT_TRUE(log.contains(QStringLiteral("ERORR! warn: 75, err: 300")));
    ASSERT_EQ(driver->alerts().size(), 1);
    EXPECT_EQ(driver->alerts()[0].message,
              QStringLiteral("Fallback validation limits enforced (50/300) 09:00:00"));
}

TEST_F(ReportingScreenTest, StationButtonAndAddressLineShowTheStation) {
    // Stored before opening, so that the brand for station 1234 can be found when the button is
    // built.
    storeStation(QStringLiteral("1234"), QStringLiteral("Tolva"));
    auto stations = demoStations();
    // Blanks and a line break around the values test the trimming: "  Havnevej 3\n", "6000" and "
    // Nordby " must come out as "Havnevej 3, 6000 Nordby".
    stations->front()->setAddress(QStringLiteral("  Havnevej 3\n"));
    stations->front()->setCity(QStringLiteral(" Nordby "));
    PrisIndberetningViewController* reporting = open(stations);

    auto* address = driver->find<UILabel>(QStringLiteral("lblMyActualInfo"));
    ASSERT_TRUE(address);
    EXPECT_EQ(address->text(), QStringLiteral("Havnevej 3, 6000 Nordby"));
    EXPECT_EQ(address->textColor(), UIColor::blackColor());

    auto* button = driver->find<UIButton>(QStringLiteral("btnMyActualShortID"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->backgroundColor(), UIColor::whiteColor());
    QStringList images;
    for (UIImageView* image : button->findChildren<UIImageView*>()) {
        images.append(image->image().name());
        // Checked along with the name, so a picture that is named correctly but has no image data
        // fails too.
        EXPECT_FALSE(image->image().isNull()) << image->image().name().toStdString();
    }
    // The order counts: the brand picture comes first and the disclosure arrow second. Other tests
    // rely on this when they take the first image as the brand.
    EXPECT_EQ(images, (QStringList{QStringLiteral("tiny_Tolva.jpg"),
                                   QStringLiteral("accessoryDetailDisclosure.png")}));
    ASSERT_TRUE(reporting->currentStationIdLabel());
    EXPECT_EQ(reporting->currentStationIdLabel()->text(), QStringLiteral("1234"));
    EXPECT_EQ(reporting->currentStationIdLabel()->frame(), (CGRect{60, 4, 60, 30}));
    // Nothing has been entered yet, so there is nothing to report.
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
    EXPECT_EQ(reporting->view()->backgroundColor(),
              UIColor::colorWithRed(0xF0 / 255.0f, 0xF0 / 255.0f, 0xF0 / 255.0f, 1));
    grab(QStringLiteral("reporting-station"));
}

TEST_F(ReportingScreenTest, AStationMissingFromTheLocalListShowsTheOtherBrand) {
    // The entry does exist here, but its segment is written "tolva" and not "Tolva" as in the test
    // above. That difference in case is enough for the button to show tiny_Merro.jpg.
    storeStation(QStringLiteral("1234"), QStringLiteral("tolva"));
    open(demoStations());
    auto* button = driver->find<UIButton>(QStringLiteral("btnMyActualShortID"));
    ASSERT_TRUE(button);
    // Guards the call to first() below, which is not allowed on an empty list.
    ASSERT_FALSE(button->findChildren<UIImageView*>().isEmpty());
    EXPECT_EQ(button->findChildren<UIImageView*>().first()->image().name(),
              QStringLiteral("tiny_Merro.jpg"));
}

TEST_F(ReportingScreenTest, WithoutAStationTheButtonOffersAChoice) {
    auto stations = demoStations();
    // The empty company alone makes this the no-station case; the record keeps its ID 1234 and its
    // address, and neither may show up.
    stations->front()->setCompany({});
    PrisIndberetningViewController* reporting = open(stations);
    auto* button = driver->find<UIButton>(QStringLiteral("btnMyActualShortID"));
    ASSERT_TRUE(button);
    EXPECT_EQ(TouchDriver::textOf(button), QStringLiteral("Vælg"));
    EXPECT_TRUE(button->findChildren<UIImageView*>().isEmpty());
    auto* address = driver->find<UILabel>(QStringLiteral("lblMyActualInfo"));
    EXPECT_EQ(address->text(),
              QStringLiteral("Ingen stationer tilknyttet, vælg station for indberetning"));
    EXPECT_EQ(address->textColor(), UIColor::redColor());
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
    // The three competitors were handed over with the list, yet none is taken into the model while
    // the own station is missing.
    EXPECT_TRUE(reporting->model().competitorList()->empty());
    grab(QStringLiteral("reporting-no-station"));
}

// With no first record to read, the load must still go through and leave usable limits of 50 and
// 300 and no own station.
TEST_F(ReportingScreenTest, AnEmptyListShowsNoStationAndKeepsTheFallbackLimits) {
    PrisIndberetningViewController* reporting = open(std::make_shared<ServiceStationList>());
    EXPECT_EQ(TouchDriver::textOf(driver->find(QStringLiteral("btnMyActualShortID"))),
              QStringLiteral("Vælg"));
    EXPECT_EQ(reporting->model().limWarn(), 50);
    EXPECT_EQ(reporting->model().limError(), 300);
    EXPECT_FALSE(reporting->model().myPrimeStation());
}

TEST_F(ReportingScreenTest, CompetitorsGetTheirTagsAndLoseTheirPrices) {
    auto stations = demoStations();
    // Sets the flags on every record, the own station included, so the checks below can tell
    // records that the load resets from one it leaves alone.
    for (const auto& station : *stations) {
        station->setBf92ToBeReported(true);
        station->setDieselToBeReported(true);
    }
    PrisIndberetningViewController* reporting = open(stations);
    const ServiceStationList& competitors = *reporting->model().competitorList();
    ASSERT_EQ(competitors.size(), 3u);
    for (std::size_t index = 0; index < competitors.size(); ++index) {
        const ServiceStationStructure& competitor = *competitors[index];
        // Compares the pointers, not the contents: the screen works on the records it was given,
        // and the changes checked below are made in place. The index is shifted by one because the
        // own station heads the full list.
        EXPECT_EQ(competitors[index], stations->at(index + 1)) << "the very same record";
        // BF92 gets the odd tag and Diesel the even one after it: index 0 gives 1 and 2, index 2
        // gives 5 and 6. Entry fields are looked up by these tags, so they have to be unique over
        // the list.
        EXPECT_EQ(competitor.bf92CompetitorTextID(), static_cast<std::int64_t>(2 * index + 1));
        EXPECT_EQ(competitor.dieselCompetitorTextID(), static_cast<std::int64_t>(2 * index + 2));
        EXPECT_FALSE(competitor.bf92ToBeReported());
        EXPECT_FALSE(competitor.dieselToBeReported());
        EXPECT_TRUE(competitor.pumpPrice_BF92().isEmpty());
        EXPECT_TRUE(competitor.pumpPrice_Diesel().isEmpty());
        EXPECT_TRUE(competitor.listPrice_BF92().isEmpty());
        EXPECT_TRUE(competitor.listPrice_Diesel().isEmpty());
    }
    // The own station is not a competitor: its tags stay 0, and its prices and its flag survive
    // the load.
    const ServiceStationStructure& own = *stations->front();
    EXPECT_EQ(own.bf92CompetitorTextID(), 0);
    EXPECT_EQ(own.dieselCompetitorTextID(), 0);
    EXPECT_EQ(own.listPrice_BF92(), QStringLiteral("11,39"));
    EXPECT_EQ(own.pumpPrice_Diesel(), QStringLiteral("9,89"));
    EXPECT_TRUE(own.bf92ToBeReported());
}

TEST_F(ReportingScreenTest, ASecondLoadBuildsNoSecondHeadingBarsAndKeepsTheLimits) {
    // Stored for 1250, the station of the second load, because the brand is checked only after
    // that load.
    storeStation(QStringLiteral("1250"), QStringLiteral("Tolva"));
    PrisIndberetningViewController* reporting = open(demoStations());
    // The runs of blanks put the column names in place and are part of the compared text, so a
    // change of spacing in the app has to be repeated here.
    const QStringList expected{
        QStringLiteral("Nuværende priser                    BF92       Diesel"),
        QStringLiteral("Konkurrent                                      BF92       Diesel")};
    EXPECT_EQ(headingTexts(reporting->view()), expected);
    const auto bars = reporting->view()->findChildren<HeaderView*>();
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0]->frame(), (CGRect{20, 111, 280, 20}));
    EXPECT_EQ(bars[1]->frame(), (CGRect{0, 220, 320, 20}));

    // As the service client does after station data: the list refilled, then viewDidLoad.
    auto next = std::make_shared<ServiceStationList>(ServiceStationList{
        makeStation({.company = QStringLiteral("Tolva"),
                     .shortID = QStringLiteral("1250"),
                     .address = QStringLiteral("Torvet 1"),
                     .postalcode = QStringLiteral("6100"),
                     .city = QStringLiteral("Sydby")}),
        makeStation({.company = QStringLiteral("Pilo"), .city = QStringLiteral("Sydby")}),
    });
    // The new list must be in place before viewDidLoad, which builds the screen from it. This list
    // carries no limits, so a load that read them again would fall back and raise the alert.
    reporting->setServiceStationList(next);
    reporting->viewDidLoad();
    TouchDriver::settle();

    EXPECT_EQ(headingTexts(reporting->view()), expected);
    EXPECT_EQ(reporting->model().limWarn(), 50);
    EXPECT_EQ(reporting->model().limError(), 300);
    EXPECT_TRUE(alertTitles().isEmpty());
    // One match over both loads means the limits were worked out in the first load only. A
    // fallback line would count too, as it also contains "warn: ".
    EXPECT_EQ(log.count(QStringLiteral("warn: ")), 1);
    EXPECT_EQ(driver->find<UILabel>(QStringLiteral("lblMyActualInfo"))->text(),
              QStringLiteral("Torvet 1, 6100 Sydby"));
    auto* button = driver->find<UIButton>(QStringLiteral("btnMyActualShortID"));
    QStringList numbers;
    for (UILabel* label : button->findChildren<UILabel*>()) {
        numbers.append(label->text());
    }
    // Exactly one number label and, below, two images: the second load has to replace the contents
    // of the button and not stack new ones on the old.
    EXPECT_EQ(numbers, QStringList{QStringLiteral("1250")});
    ASSERT_EQ(button->findChildren<UIImageView*>().size(), 2);
    EXPECT_EQ(button->findChildren<UIImageView*>().first()->image().name(),
              QStringLiteral("tiny_Tolva.jpg"));
    ASSERT_EQ(reporting->model().competitorList()->size(), 1u);
    EXPECT_EQ(TouchDriver::rows(reporting->competitorView()).size(), 1);
}

TEST_F(ReportingScreenTest, HeadingBarGlossCoversTheUpperHalfOnly) {
    PrisIndberetningViewController* reporting = open(demoStations());
    // The second bar is the one over the competitor table. It is 320 wide and 20 high and starts
    // at x 0, so its own coordinates match those of the screen across.
    HeaderView* bar = reporting->view()->findChildren<HeaderView*>().at(1);
    const QColor base = bar->backgroundColor().toQColor();
    const QImage image = bar->grab().toImage();
    // The grabbed image may have more pixels than the view has points. At 640 pixels for a width
    // of 320 the scale is 2, and y 12 is read from pixel row 24.
    const double scale = image.width() / bar->frame().width;
    const auto pixel = [&](double y) {
        // x 150 lies in the blanks between the column labels.
        return image.pixelColor(static_cast<int>(150 * scale), static_cast<int>(y * scale));
    };
    // White at 35 % over the base at the top edge, fading towards the middle; the lower half is
    // the base itself.
    EXPECT_NEAR(pixel(0).red(), base.red() + 0.35 * (255 - base.red()), 6);
    // Samples at 0 and 8 lie in the upper half of the 20 point bar and must grow darker towards
    // the base without reaching it. Those at 12 and 19 lie in the lower half and must equal the
    // base exactly, with no tolerance.
    EXPECT_GT(pixel(0).red(), pixel(8).red());
    EXPECT_GT(pixel(8).red(), base.red());
    EXPECT_EQ(pixel(12), base);
    EXPECT_EQ(pixel(19), base);
}

TEST_F(ReportingScreenTest, TheInformationScreenOpensOnceAfterAFirstSignIn) {
    PrisIndberetningViewController* reporting = open(demoStations(), true);
    // The information screen opens with a transition of its own after the push, so it is waited
    // for separately.
    driver->waitForTransitions();
    auto* info = qobject_cast<AppInfoViewController*>(navigation()->presentedViewController());
    ASSERT_TRUE(info);
    // The flag is cleared once the information screen has been opened; this keeps the reload below
    // from opening it again.
    EXPECT_FALSE(reporting->isFirstLogin());
    grab(QStringLiteral("reporting-info"));
    info->dismissViewControllerAnimated(true);
    driver->waitForTransitions();
    TouchDriver::settle();
    // The information screen must be gone before the reload, otherwise the last check could not
    // tell a leftover screen from one opened anew.
    ASSERT_FALSE(navigation()->presentedViewController());

    // Runs the load again on the same controller, as happens whenever new station data arrives.
    reporting->viewDidLoad();
    driver->waitForTransitions();
    EXPECT_FALSE(navigation()->presentedViewController());
}

// open passes false for the first sign-in unless told otherwise, so this covers the ordinary
// sign-in.
TEST_F(ReportingScreenTest, NoInformationScreenForAnEmployeeSeenBefore) {
    open(demoStations());
    EXPECT_FALSE(navigation()->presentedViewController());
}

TEST_F(ReportingScreenTest, TheInformationButtonOpensTheInformationScreen) {
    open(demoStations());
    ASSERT_TRUE(driver->tap(QStringLiteral("btnInfo")));
    driver->waitForTransitions();
    // The cast gives null both when nothing is presented and when it is a screen of another type,
    // so one check covers both.
    EXPECT_TRUE(qobject_cast<AppInfoViewController*>(navigation()->presentedViewController()));
}

TEST_F(ReportingScreenTest, SigningOutByHandGoesBackToTheRootWithoutAlert) {
    open(demoStations());
    // Root and reporting screen. Fixing the depth first makes sure that there is a screen to go
    // back from.
    ASSERT_EQ(navigation()->viewControllers().size(), 2);
    EXPECT_TRUE(navigation()->isNavigationBarHidden());
    expectSignOutByHand(QStringLiteral("btnLogUd"));
}

TEST_F(ReportingScreenTest, FourIdleHoursSignOutWithTheTimeoutAlert) {
    open(demoStations());
    // A touch arms the window's idle watch.
    expectSignOutAfterFourIdleHours(QStringLiteral("actualPricesView"));
}

TEST_F(ReportingScreenTest, AFailedStationRequestStopsTheIndicator) {
    PrisIndberetningViewController* reporting = open(demoStations());
    reporting->ssDataActitivtyIndicator()->startAnimating();
    reporting->ConnectionFailed();
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    // Started again so that the second check tests finishReporting itself and does not pass on the
    // stop that ConnectionFailed has already made.
    reporting->ssDataActitivtyIndicator()->startAnimating();
    reporting->finishReporting();
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
}

TEST_F(ReportingScreenTest, PortraitOnly) {
    PrisIndberetningViewController* reporting = open(demoStations());
    EXPECT_TRUE(reporting->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
    // Upside-down portrait is refused along with both landscape directions, so upright portrait is
    // the only one of the four that is accepted.
    for (auto orientation :
         {UIInterfaceOrientationPortraitUpsideDown, UIInterfaceOrientationLandscapeLeft,
          UIInterfaceOrientationLandscapeRight}) {
        EXPECT_FALSE(reporting->shouldAutorotateToInterfaceOrientation(orientation));
    }
}

} // namespace
