#include "QtPrinters.h"
#include "TouchDriver.h"
#include "UIAlertView.h"
#include "UIButton.h"
#include "UILabel.h"
#include "UIWindow.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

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

TEST_F(AlertTest, AMessageLineOfTheValidationAlertStaysOnOneLine) {
    const QString message =
        QStringLiteral("Der kan max ændres med 300 øre\ni forhold til Tolva listepris");
    UIAlertView("Beløbsvalidering", message, nullptr, "OK").show();

    const UILabel* shown = nullptr;
    for (const UILabel* label : window.findChildren<UILabel*>()) {
        shown = label->text() == message ? label : shown;
    }
    ASSERT_NE(shown, nullptr);
    const QFontMetricsF metrics(shown->font().toQFont());
    const double twoLines =
        std::ceil(metrics.boundingRect(QRectF(0, 0, 10000, 10000), 0, message).height());
    EXPECT_DOUBLE_EQ(shown->frame().height, twoLines);
    EXPECT_DOUBLE_EQ(shown->font().pointSize(), 13);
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
