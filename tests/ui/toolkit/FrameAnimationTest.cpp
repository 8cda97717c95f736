#include "TouchDriver.h"
#include "UIScreen.h"
#include "UIWindow.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {
// A window showing one view at the top left, animations on for the case.
class FrameAnimationTest : public testing::Test {
protected:
    void SetUp() override {
        window.makeKeyAndVisible();
        view->setBackgroundColor(UIColor::grayColor());
        window.addSubview(view);
        TouchDriver::settle();
        UIView::setAnimationsEnabled(true);
    }
    void TearDown() override { UIView::setAnimationsEnabled(false); }

    UIWindow window{UIScreen::mainScreen().bounds()};
    UIView* view = new UIView({0, 0, 100, 50});
    TouchDriver driver{&window};
};
} // namespace

TEST_F(FrameAnimationTest, FrameMovesOverTheDurationAndReadsAsItsTargetMeanwhile) {
    std::optional<bool> finished;
    QElapsedTimer clock;
    clock.start();
    UIView::animateWithDuration(
        0.3,
        [&] {
            view->setFrame({0, -172, 100, 50});
        },
        [&](bool done) { finished = done; });
    EXPECT_EQ(view->frame(), (CGRect{0, -172, 100, 50}));
    EXPECT_EQ(view->y(), 0);
    EXPECT_FALSE(finished);

    ASSERT_TRUE(driver.waitForTransitions());
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(view->y(), -172);
    EXPECT_EQ(finished, std::optional<bool>(true));
}

TEST_F(FrameAnimationTest, LaterChangeCutsTheMoveShortAndWins) {
    std::optional<bool> firstFinished;
    UIView::animateWithDuration(
        0.3,
        [&] {
            view->setFrame({0, 200, 100, 50});
        },
        [&](bool done) { firstFinished = done; });
    view->setFrame({10, 20, 80, 40});
    EXPECT_EQ(view->geometry(), QRect(10, 20, 80, 40));
    ASSERT_TRUE(driver.waitForTransitions());
    EXPECT_EQ(firstFinished, std::optional<bool>(false));
    EXPECT_EQ(view->geometry(), QRect(10, 20, 80, 40));
    EXPECT_EQ(view->frame(), (CGRect{10, 20, 80, 40}));
}

TEST_F(FrameAnimationTest, WithAnimationsOffEverythingLandsBeforeTheCallReturns) {
    UIView::setAnimationsEnabled(false);
    std::optional<bool> finished;
    UIView::animateWithDuration(
        0.3,
        [&] {
            view->setFrame({0, -172, 100, 50});
        },
        [&](bool done) { finished = done; });
    EXPECT_EQ(view->geometry(), QRect(0, -172, 100, 50));
    EXPECT_EQ(finished, std::optional<bool>(true));
}
