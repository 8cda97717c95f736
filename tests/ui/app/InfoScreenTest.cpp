/*
 * Presents the information screen over a plain root screen and checks its texts, its colour, its
 * orientation and what closing and unloading leave behind. The fixture builds a window and a
 * driver for each case; present() puts the screen up and waits out the animation, and the driver
 * then finds and taps controls by name. The alert case stands outside the fixture: with a clock
 * and window of its own it raises two warnings a known time apart and reads both back from the
 * list of showing alerts.
 */
#include "AppInfoViewController.h"
#include "QtPrinters.h"
#include "TestClock.h"
#include "TouchDriver.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "UIScreen.h"
#include "UIWindow.h"
#include "Utils.h"

#include <AppLayouts.h>

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>

// The information screen presented over a plain screen, as the reporting screen presents it,
// and the warning alert with the time of day.
namespace {

class InfoScreenTest : public testing::Test {
protected:
    void SetUp() override {
        registerLayouts();
        window = std::make_unique<UIWindow>(UIScreen::mainScreen().bounds());
        window->setRootViewController(new UIViewController(QStringLiteral("PlainScreen")));
        window->makeKeyAndVisible();
        driver = std::make_unique<TouchDriver>(window.get());
    }

    // Presents with animation and returns only after the transition has ended, so a caller can
    // look up and tap controls at once. The caller gets a plain pointer for looking at the screen
    // and does not delete it.
    AppInfoViewController* present() {
        auto* info = new AppInfoViewController;
        info->setModalTransitionStyle(UIModalTransitionStyleCoverVertical);
        window->rootViewController()->presentViewController(info, true);
        driver->waitForTransitions();
        return info;
    }

    // The driver is given a plain pointer to this window. Members are destroyed in reverse order,
    // so declaring the window first keeps it alive until the driver is gone.
    std::unique_ptr<UIWindow> window;
    std::unique_ptr<TouchDriver> driver;
};

TEST_F(InfoScreenTest, WelcomesWithTheVersionAndBuildOnLightGreyAndClosesWithItsButton) {
    AppInfoViewController* info = present();
    ASSERT_TRUE(info->isOnDisplay());

    EXPECT_EQ(TouchDriver::textOf(driver->find(QStringLiteral("lblAppVersion"))),
              QStringLiteral("Velkommen til Tolva Valdor V. " TOLVAVALDOR_TEST_VERSION
                             " (build " TOLVAVALDOR_TEST_BUILD ")"));
    EXPECT_EQ(info->view()->backgroundColor(), Utils::colorWithHexString(QStringLiteral("F0F0F0")));
    EXPECT_TRUE(TouchDriver::textOf(driver->find(QStringLiteral("txtAppInfo")))
                    .contains(QStringLiteral("4 timer")));
    EXPECT_EQ(TouchDriver::textOf(driver->find(QStringLiteral("btnDismiss"))),
              QStringLiteral("Luk"));
    EXPECT_TRUE(driver->grab(
        QDir(QStringLiteral(APP_PNG_DIR)).filePath(QStringLiteral("information.png"))));

    ASSERT_TRUE(driver->tap(QStringLiteral("btnDismiss")));
    driver->waitForTransitions();
    EXPECT_EQ(driver->find(QStringLiteral("lblAppVersion")), nullptr);
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
    EXPECT_TRUE(window->rootViewController()->isOnDisplay());
}

TEST_F(InfoScreenTest, StaysInPortrait) {
    AppInfoViewController info;
    EXPECT_TRUE(info.shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
    for (UIInterfaceOrientation turned :
         {UIInterfaceOrientationPortraitUpsideDown, UIInterfaceOrientationLandscapeLeft,
          UIInterfaceOrientationLandscapeRight}) {
        EXPECT_FALSE(info.shouldAutorotateToInterfaceOrientation(turned));
    }
}

TEST_F(InfoScreenTest, AnUnloadedInformationScreenLetsGoOfItsControls) {
    AppInfoViewController* info = present();
    ASSERT_NE(info->lblAppVersion(), nullptr);
    // Called directly, without closing the screen. The check above that the label exists is what
    // makes the null afterwards a result of this call.
    info->viewDidUnload();
    EXPECT_EQ(info->lblAppVersion(), nullptr);
    EXPECT_EQ(info->btnDismiss(), nullptr);
    EXPECT_EQ(info->txtAppInfo(), nullptr);
}

TEST(WarningAlert, CarriesTheTimeOfDayAfterTheMessageAndDoesNotBlock) {
    TestClock clock(QDateTime(QDate(2026, 3, 2), QTime(14, 3, 9)));
    UIWindow window(UIScreen::mainScreen().bounds());
    window.makeKeyAndVisible();

    Utils::ShowWarning(QStringLiteral("Validation value warning"),
                       QStringLiteral("Fallback validation limits enforced (50/300)"));
    // 14:03:09 plus 61 seconds is 14:04:10, so the minute and the second both differ between the
    // two messages.
    clock.advance(61);
    // The per cent sign and the %1 must come out as typed. Were the message itself used as a
    // pattern for the time, its %1 would be replaced.
    Utils::ShowWarning(QStringLiteral("Advarsel"), QStringLiteral("100% %1 forkert"));

    // Two alerts showing together prove that the first call returned without waiting for its
    // button.
    const QList<UIAlertView::Showing> alerts = UIAlertView::showingAlerts();
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Validation value warning"));
    EXPECT_EQ(alerts[0].message,
              QStringLiteral("Fallback validation limits enforced (50/300) 14:03:09"));
    EXPECT_EQ(alerts[0].buttonTitle, QStringLiteral("OK"));
    EXPECT_EQ(alerts[1].message, QStringLiteral("100% %1 forkert 14:04:10"));
    EXPECT_TRUE(UIAlertView::closeNewest());
    EXPECT_TRUE(UIAlertView::closeNewest());
    EXPECT_TRUE(UIAlertView::showingAlerts().isEmpty());
}

} // namespace
