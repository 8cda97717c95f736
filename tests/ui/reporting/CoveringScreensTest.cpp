#include "ReportingFixture.h"

#include "AppInfoViewController.h"
#include "FavoritePickerViewController.h"
#include "QtPrinters.h"
#include "SQLDataController.h"
#include "StationListStructure.h"
#include "Transition.h"
#include "UINavigationController.h"

#include <QAnimationDriver>

// The screens presented over the reporting screen, the information screen and the favourite
// picker: one at a time however fast the taps come, and the idle time-out signs out through them.
namespace {

// Holds the slides where they are until told to go on, so that a second tap lands within the
// first one's slide however slowly the machine runs.
class HeldSlides : public QAnimationDriver {
public:
    HeldSlides() { install(); }
    ~HeldSlides() override { uninstall(); }
    qint64 elapsed() const override { return _elapsed; }
    // Lets the slides run to their end.
    void release() {
        _elapsed += 1000;
        advance();
    }

private:
    qint64 _elapsed = 0;
};

class CoveringScreensTest : public ReportingScreenTest {
protected:
    void TearDown() override {
        UIView::setAnimationsEnabled(false);
        ReportingScreenTest::TearDown();
    }

    // Two favourites of employee 4711, so that the station button offers the picker.
    static void storeFavourites() {
        StationList stations;
        for (const auto& [number, city] : {std::pair{"1234", "Nordby"}, {"1250", "Sydhavn"}}) {
            auto entry = std::make_shared<StationListStructure>();
            entry->setShortID(QString::fromLatin1(number));
            entry->setCityName(QString::fromLatin1(city));
            entry->setSegment(QStringLiteral("Tolva"));
            stations.push_back(entry);
        }
        SQLDataController& store = SQLDataController::connection();
        ASSERT_TRUE(store.PersistStationList(stations));
        for (const char* number : {"1234", "1250"}) {
            store.AddFavorite(QString::fromLatin1(number), QStringLiteral("4711"));
        }
    }

    // The screens presented one over the other, from the navigation stack up.
    QList<UIViewController*> presentedScreens() const {
        QList<UIViewController*> screens;
        for (UIViewController* up = navigation()->presentedViewController(); up;
             up = up->presentedViewController()) {
            screens.append(up);
        }
        return screens;
    }

    // After a sign-out, nothing of the screens that covered the reporting screen is left.
    void expectNoCoveringScreenLeft() {
        EXPECT_TRUE(navigation()->viewControllers().front()->isOnDisplay());
        EXPECT_FALSE(driver->find(QStringLiteral("lblAppVersion")));
        EXPECT_FALSE(driver->find(QStringLiteral("favoritePicker")));
    }
};

TEST_F(CoveringScreensTest, ASecondTapOnTheInformationControlWithinTheSlideOpensNoSecondScreen) {
    open(demoStations());
    UIView::setAnimationsEnabled(true);
    {
        HeldSlides slides;
        ASSERT_TRUE(driver->tap(QStringLiteral("btnInfo")));
        // The information screen has only begun to rise from the bottom edge.
        ASSERT_TRUE(driver->tap(QStringLiteral("btnInfo")));
        ASSERT_TRUE(Transition::isRunning());
        slides.release();
    }
    ASSERT_TRUE(driver->waitForTransitions());
    TouchDriver::settle();
    ASSERT_EQ(presentedScreens().size(), 1);
    EXPECT_TRUE(qobject_cast<AppInfoViewController*>(presentedScreens().front()));
    EXPECT_EQ(navigation()->findChildren<AppInfoViewController*>().size(), 1);

    // One "Luk" closes it.
    ASSERT_TRUE(driver->tap(QStringLiteral("btnDismiss")));
    ASSERT_TRUE(driver->waitForTransitions());
    TouchDriver::settle();
    EXPECT_TRUE(presentedScreens().isEmpty());
    EXPECT_FALSE(driver->find(QStringLiteral("lblAppVersion")));
    EXPECT_TRUE(screen()->isOnDisplay());
}

TEST_F(CoveringScreensTest, TheStationButtonCannotStackTwoPickers) {
    storeFavourites();
    open(demoStations());
    UIView::setAnimationsEnabled(true);
    {
        HeldSlides slides;
        ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
        ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
        ASSERT_TRUE(Transition::isRunning());
        slides.release();
    }
    ASSERT_TRUE(driver->waitForTransitions());
    TouchDriver::settle();
    ASSERT_EQ(presentedScreens().size(), 1);
    EXPECT_TRUE(qobject_cast<FavoritePickerViewController*>(presentedScreens().front()));
    EXPECT_EQ(navigation()->findChildren<FavoritePickerViewController*>().size(), 1);
}

// The period runs from the last touch, on whatever screen it lands.
TEST_F(CoveringScreensTest, FourIdleHoursUnderTheInformationScreenAfterAFirstSignInSignOut) {
    open(demoStations(), true);
    ASSERT_TRUE(qobject_cast<AppInfoViewController*>(navigation()->presentedViewController()));
    expectSignOutAfterFourIdleHours(QStringLiteral("txtAppInfo"));
    expectNoCoveringScreenLeft();
}

TEST_F(CoveringScreensTest, FourIdleHoursUnderTheFavouritePickerSignOut) {
    storeFavourites();
    open(demoStations());
    ASSERT_TRUE(driver->tap(QStringLiteral("btnMyActualShortID")));
    ASSERT_TRUE(
        qobject_cast<FavoritePickerViewController*>(navigation()->presentedViewController()));
    clock.advance(14400);
    expectSignedOutByTheTimeout();
    expectNoCoveringScreenLeft();
}

// Closed and opened again, the screen still listens once.
TEST_F(CoveringScreensTest, AClosedInformationScreenLeavesOneIdleObserver) {
    open(demoStations());
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(driver->tap(QStringLiteral("btnInfo")));
        EXPECT_EQ(idleObservers(), 1);
        ASSERT_TRUE(driver->tap(QStringLiteral("btnDismiss")));
        TouchDriver::settle();
        EXPECT_EQ(idleObservers(), 1);
    }
}

} // namespace
