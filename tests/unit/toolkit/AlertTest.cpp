#include "QtPrinters.h"
#include "TouchDriver.h"
#include "UIAlertView.h"
#include "UIButton.h"
#include "UIWindow.h"

#include <gtest/gtest.h>

namespace {

class AlertTest : public testing::Test {
protected:
    UIWindow window;
    TouchDriver driver{&window};
    UIButton* button = new UIButton(UIButtonTypeRoundedRect, {40, 300, 240, 44});
    int taps = 0;

    void SetUp() override {
        button->addTarget(
            &window, [this](QObject*) { ++taps; }, UIControlEventTouchUpInside);
        window.addSubview(button);
        window.makeKeyAndVisible();
    }

    void TearDown() override {
        while (UIAlertView::closeNewest()) {
        }
        TouchDriver::settle();
    }
};

TEST_F(AlertTest, ShowReturnsAtOnceAndAlertsStackUntilOkIsTapped) {
    UIAlertView("Timeout", "Du er logget ud", nullptr, "OK").show();
    UIAlertView("Forbindelse", "Ingen forbindelse", "OK").show();

    auto alerts = driver.alerts();
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.at(0).title, "Timeout");
    EXPECT_EQ(alerts.at(0).message, "Du er logget ud");
    EXPECT_EQ(alerts.at(1).title, "Forbindelse");
    EXPECT_EQ(alerts.at(1).buttonTitle, "OK");

    EXPECT_TRUE(driver.tapAlertButton("OK"));
    alerts = driver.alerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).title, "Timeout");

    EXPECT_TRUE(driver.tapAlertButton("OK"));
    EXPECT_TRUE(driver.alerts().isEmpty());
    EXPECT_FALSE(driver.tapAlertButton("OK"));
}

TEST_F(AlertTest, NothingUnderAnAlertCanBeTapped) {
    UIAlertView("Login", "Login afvist", "OK").show();

    EXPECT_FALSE(driver.tap(button));
    driver.tapAt({60, 322}); // the button's place, under the dimmed screen
    EXPECT_EQ(taps, 0);

    driver.tapAlertButton();
    EXPECT_TRUE(driver.tap(button));
    EXPECT_EQ(taps, 1);
}

} // namespace
