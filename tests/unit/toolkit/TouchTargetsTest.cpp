#include "QtPrinters.h"
#include "TouchDriver.h"
#include "UIBarButtonItem.h"
#include "UIButton.h"
#include "UITableView.h"
#include "UITextField.h"
#include "UIToolbar.h"
#include "UIWindow.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

using Edge = TouchDriver::Edge;
constexpr Edge edges[] = {Edge::Top, Edge::Bottom, Edge::Left, Edge::Right};

// A window of small controls; every tap that reaches one is counted under its name.
class TouchTargetsTest : public testing::TestWithParam<TouchDriver::Input> {
protected:
    UIWindow window;
    TouchDriver driver{&window, GetParam()};
    QMap<QString, int> taps;

    void SetUp() override { window.makeKeyAndVisible(); }

    UIButton* button(const QString& name, const CGRect& frame, UIView* in = nullptr) {
        auto* made = new UIButton(UIButtonTypeCustom, frame);
        made->setAccessibilityIdentifier(name);
        made->setTitle(name, UIControlStateNormal);
        made->addTarget(
            &window, [this, name](QObject*) { ++taps[name]; }, UIControlEventTouchUpInside);
        (in ? in : static_cast<UIView*>(&window))->addSubview(made);
        return made;
    }

    QMap<QString, int> tapped(const QString& name) { return {{name, 1}}; }
};

TEST_P(TouchTargetsTest, SmallButtonsTakeTapsAtEveryEdgeOfTheirAreaAndNeighboursKeepTheirOwn) {
    // Two 20-point buttons 4 points apart: each takes its own side of the gap.
    UIButton* left = button("left", {100, 100, 20, 20});
    UIButton* right = button("right", {124, 100, 20, 20});
    for (UIButton* control : {left, right}) {
        const CGRect area = driver.touchAreaOf(control);
        EXPECT_EQ(area.width, 44);
        EXPECT_EQ(area.height, 44);
        EXPECT_EQ(area.midX(), control->frame().midX());
        EXPECT_EQ(area.midY(), control->frame().midY());
    }
    for (Edge edge : {Edge::Top, Edge::Bottom, Edge::Left}) {
        taps.clear();
        ASSERT_TRUE(driver.tapAtTouchAreaEdge(left, edge));
        EXPECT_EQ(taps, tapped("left")) << static_cast<int>(edge);
    }
    for (Edge edge : {Edge::Top, Edge::Bottom, Edge::Right}) {
        taps.clear();
        ASSERT_TRUE(driver.tapAtTouchAreaEdge(right, edge));
        EXPECT_EQ(taps, tapped("right")) << static_cast<int>(edge);
    }
    // Inside a button's own frame the tap is its own, though the neighbour's area reaches there.
    taps.clear();
    driver.tapAt({124.5, 110});
    driver.tapAt({119.5, 110});
    driver.tapAt({121, 110}); // the gap, nearer the left one
    EXPECT_EQ(taps, (QMap<QString, int>{{"left", 2}, {"right", 1}}));
    // Beyond the area nothing is tapped.
    taps.clear();
    driver.tapAt({100 + 10 - 23, 110});
    driver.tapAt({110, 100 + 10 + 23});
    EXPECT_TRUE(taps.isEmpty());
}

TEST_P(TouchTargetsTest, ToolbarItemsTakeTheWholeHeightOfTheBar) {
    auto* toolbar = new UIToolbar({0, 436, 320, 44});
    window.addSubview(toolbar);
    auto* signOut = new UIBarButtonItem("Log ud", UIBarButtonItemStyleBordered);
    auto* send = new UIBarButtonItem("Indberet", UIBarButtonItemStyleDone);
    int signOuts = 0;
    int sends = 0;
    signOut->setAction(&window, [&](QObject*) { ++signOuts; });
    send->setAction(&window, [&](QObject*) { ++sends; });
    toolbar->setItems({signOut, new UIBarButtonItem(UIBarButtonSystemItemFlexibleSpace), send});
    UIButton* signOutButton = toolbar->buttonForItem(signOut);
    ASSERT_LT(signOutButton->frame().height, 44);

    for (Edge edge : edges) {
        ASSERT_TRUE(driver.tapAtTouchAreaEdge(signOutButton, edge));
        ASSERT_TRUE(driver.tapAtTouchAreaEdge(toolbar->buttonForItem(send), edge));
    }
    EXPECT_EQ(signOuts, 4);
    EXPECT_EQ(sends, 4);
    // The empty middle of the bar is no one's.
    driver.tapAt({160, 438});
    EXPECT_EQ(signOuts + sends, 8);
}

TEST_P(TouchTargetsTest, AFieldIsEditedFromTheEdgeOfItsArea) {
    auto* field = new UITextField({20, 100, 52, 30});
    field->setBorderStyle(UITextBorderStyleRoundedRect);
    field->setKeyboardType(UIKeyboardTypeNumberPad);
    window.addSubview(field);
    for (Edge edge : edges) {
        ASSERT_TRUE(driver.tapAtTouchAreaEdge(field, edge));
        EXPECT_TRUE(field->isFirstResponder()) << static_cast<int>(edge);
        field->resignFirstResponder();
        driver.waitForTransitions();
    }
    // Its rim, between the border and the text, too.
    driver.tapAt({21, 115});
    EXPECT_TRUE(field->isFirstResponder());
}

TEST_P(TouchTargetsTest, NothingThatTakesTouchesItselfGivesThemToAControlBesideIt) {
    button("under", {100, 100, 20, 20});
    // A table over the area beside the button, and a disabled button beside it.
    auto* table = new UITableView({0, 122, 320, 100});
    window.addSubview(table);
    UIButton* disabled = button("disabled", {100, 60, 20, 20});
    disabled->setEnabled(false);
    // Another screen's view over the area on the left.
    auto* screen = new UIView({0, 0, 99, 480});
    screen->setProperty("toolkitScreen", true);
    window.addSubview(screen);

    driver.tapAt({110, 125}); // on the table, 5 points below the button
    driver.tapAt({97, 110});  // on the other screen, 3 points left of the button
    driver.tapAt({110, 81});  // on the disabled button's area, above "under"
    EXPECT_TRUE(taps.isEmpty());
    driver.tapAt({110, 98}); // in the open, 2 points above
    EXPECT_EQ(taps, tapped("under"));
}

TEST_P(TouchTargetsTest, AFingerThatMovesOffTheAreaTapsNothing) {
    button("small", {100, 100, 20, 20});
    driver.drag({110, 97}, {110, 60}, 3);
    EXPECT_TRUE(taps.isEmpty());
    driver.drag({110, 97}, {112, 96}, 3);
    EXPECT_EQ(taps, tapped("small"));
}

INSTANTIATE_TEST_SUITE_P(Inputs, TouchTargetsTest,
                         testing::Values(TouchDriver::Input::Mouse,
                                         TouchDriver::Input::TouchScreen),
                         [](const testing::TestParamInfo<TouchDriver::Input>& input) {
                             return input.param == TouchDriver::Input::Mouse ? "Mouse"
                                                                             : "TouchScreen";
                         });

} // namespace
