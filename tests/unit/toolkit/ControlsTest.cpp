#include "QtPrinters.h"
#include "TouchDriver.h"
#include "UIActivityIndicatorView.h"
#include "UIBarButtonItem.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UITextField.h"
#include "UIToolbar.h"
#include "UIWindow.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ControlsTest : public testing::Test {
protected:
    UIWindow window;
    TouchDriver driver{&window};

    void SetUp() override { window.makeKeyAndVisible(); }
};

TEST_F(ControlsTest, ActivityIndicatorShowsOnlyWhileAnimating) {
    auto* indicator = new UIActivityIndicatorView(UIActivityIndicatorViewStyleWhiteLarge);
    window.addSubview(indicator);
    EXPECT_FALSE(indicator->isVisible());

    indicator->startAnimating();
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_TRUE(indicator->isAnimating());
    indicator->stopAnimating();
    EXPECT_FALSE(indicator->isVisible());

    indicator->setHidesWhenStopped(false);
    EXPECT_TRUE(indicator->isVisible());
}

TEST_F(ControlsTest, ButtonTitlesPerStateAndTapsThroughItsSubviews) {
    auto* button = new UIButton(UIButtonTypeCustom, {20, 60, 140, 38});
    button->setTitle("Vælg", UIControlStateNormal);
    button->setTitle("", UIControlStateHighlighted);
    auto* logo = new UIImageView(CGRect{10, 1, 36, 36});
    auto* number = new UILabel({60, 4, 60, 30});
    number->setText("1234");
    button->addSubview(logo);
    button->addSubview(number);
    window.addSubview(button);
    int taps = 0;
    button->addTarget(
        &window, [&](QObject* sender) { taps += sender == button ? 1 : 100; },
        UIControlEventTouchUpInside);

    EXPECT_EQ(button->titleForState(UIControlStateNormal), "Vælg");
    EXPECT_EQ(button->titleForState(UIControlStateHighlighted), "");
    EXPECT_EQ(button->titleForState(UIControlStateDisabled), "Vælg");
    driver.tapAt({20 + 70, 60 + 19}); // on the number label
    EXPECT_EQ(taps, 1);

    button->setEnabled(false);
    driver.tapAt({20 + 70, 60 + 19});
    EXPECT_EQ(taps, 1);
}

TEST_F(ControlsTest, BarButtonItemSendsItsActionOnlyWhenEnabled) {
    auto* toolbar = new UIToolbar({0, 436, 320, 44});
    auto* report = new UIBarButtonItem("Indberet", UIBarButtonItemStyleBordered);
    int sent = 0;
    report->setAction(&window, [&](QObject* sender) { sent += sender == report ? 1 : 100; });
    toolbar->setItems({new UIBarButtonItem(UIBarButtonSystemItemFlexibleSpace), report});
    window.addSubview(toolbar);

    EXPECT_TRUE(driver.tapBarButton(report));
    EXPECT_EQ(sent, 1);
    report->setEnabled(false);
    driver.tapBarButton(report);
    EXPECT_EQ(sent, 1);
    // The flexible space pushes the one button to the right end.
    EXPECT_GT(toolbar->buttonForItem(report)->x(), 200);
}

// A disabled item differs from an enabled one in shape, not in colour alone: no face, and a
// dashed outline around its title.
TEST_F(ControlsTest, ADisabledItemShowsNoFaceAndADashedOutline) {
    auto* toolbar = new UIToolbar({0, 436, 320, 44});
    auto* enabled = new UIBarButtonItem("Opdater", UIBarButtonItemStyleDone);
    auto* disabled = new UIBarButtonItem("Indberet", UIBarButtonItemStyleDone);
    toolbar->setItems({new UIBarButtonItem(UIBarButtonSystemItemFlexibleSpace), enabled, disabled});
    disabled->setEnabled(false);
    window.addSubview(toolbar);
    window.makeKeyAndVisible();

    const QImage bar = toolbar->grab().toImage();
    const QWidget* on = toolbar->buttonForItem(enabled);
    const QWidget* off = toolbar->buttonForItem(disabled);
    const int row = off->y() + 3;
    const QColor background = bar.pixelColor(4, row);
    EXPECT_EQ(bar.pixelColor(off->x() + 3, row), background);
    EXPECT_NE(bar.pixelColor(on->x() + 3, row), background);
    // Along the top edge the outline of the disabled item breaks off again and again.
    int breaks = 0;
    for (int x = off->x() + 8; x < off->x() + off->width() - 8; ++x) {
        breaks += bar.pixelColor(x, off->y()) != bar.pixelColor(x + 1, off->y()) ? 1 : 0;
    }
    EXPECT_GE(breaks, 6);
}

// A rounded button or field given a white fill is white inside its border only: at its corners
// the navy under it shows.
TEST_F(ControlsTest, RoundedControlsFillOnlyInsideTheirBorder) {
    auto* navy = new UIView({0, 0, 320, 200});
    navy->setBackgroundColor(UIColor::colorWithRed(3 / 255.0f, 20 / 255.0f, 47 / 255.0f, 1));
    auto* button = new UIButton(UIButtonTypeRoundedRect, {20, 12, 140, 38});
    button->setBackgroundColor(UIColor::whiteColor());
    auto* field = new UITextField({20, 80, 260, 38});
    field->setBorderStyle(UITextBorderStyleRoundedRect);
    field->setBackgroundColor(UIColor::whiteColor());
    navy->addSubview(button);
    navy->addSubview(field);
    window.addSubview(navy);
    window.makeKeyAndVisible();

    const QImage picture = navy->grab().toImage();
    for (const UIView* control : {static_cast<UIView*>(button), static_cast<UIView*>(field)}) {
        const CGRect frame = control->frame();
        const int right = static_cast<int>(frame.x + frame.width) - 1;
        const int bottom = static_cast<int>(frame.y + frame.height) - 1;
        const int left = static_cast<int>(frame.x);
        const int top = static_cast<int>(frame.y);
        for (const QPoint corner :
             {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)}) {
            EXPECT_EQ(picture.pixelColor(corner), QColor(3, 20, 47))
                << control->metaObject()->className();
        }
        EXPECT_EQ(picture.pixelColor(static_cast<int>(frame.midX()), static_cast<int>(frame.y) + 4),
                  QColor(Qt::white));
    }
}

TEST_F(ControlsTest, ViewsFindTheirTaggedDescendants) {
    auto* container = new UIView({0, 0, 100, 32});
    auto* bf92 = new UILabel({0, 0, 52, 30});
    bf92->setTag(3);
    auto* diesel = new UILabel({56, 0, 52, 30});
    diesel->setTag(4);
    container->addSubview(bf92);
    container->addSubview(diesel);
    window.addSubview(container);

    EXPECT_EQ(window.viewWithTag(4), diesel);
    EXPECT_EQ(container->viewWithTag(9), nullptr);
    EXPECT_EQ(container->subviews().size(), 2);
    EXPECT_EQ(diesel->superview(), container);
    EXPECT_EQ(diesel->frame(), (CGRect{56, 0, 52, 30}));
}

} // namespace
