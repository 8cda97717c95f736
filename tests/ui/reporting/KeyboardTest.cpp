#include "ReportingFixture.h"

#include "NSNotificationCenter.h"
#include "QtPrinters.h"
#include "UIKeyboard.h"
#include "UITableView.h"
#include "UITextField.h"

namespace {

TEST_F(ReportingScreenTest, TheViewMovesUpOverThePadAndBackWhenItGoesDown) {
    PrisIndberetningViewController* reporting = open(demoStations());
    ASSERT_EQ(reporting->toolbar()->frame().height, 44);
    UITextField* field = entryField(5);
    ASSERT_TRUE(driver->tap(field));
    // The pad and its bar.
    EXPECT_EQ(driver->keyboardFrame().height, 216 + 44);
    // Already where it is going while it moves there.
    EXPECT_EQ(reporting->view()->frame().y, -216);
    driver->waitForTransitions();
    EXPECT_EQ(reporting->view()->frame().y, -216);
    // The last competitor row stays above the bar over the pad.
    UIView* bar = field->inputAccessoryView();
    ASSERT_TRUE(bar);
    EXPECT_EQ(TouchDriver::textOf(driver->find(QStringLiteral("btnFaerdig"))), "Færdig");
    EXPECT_EQ(TouchDriver::textOf(driver->find(QStringLiteral("btnRyd"))), "Ryd");
    const QPoint fieldBottom = field->mapTo(window.get(), QPoint(0, field->height()));
    const QPoint barTop = bar->mapTo(window.get(), QPoint(0, 0));
    EXPECT_LE(fieldBottom.y(), barTop.y());
    grab(QStringLiteral("reporting-numberpad"));

    ASSERT_TRUE(driver->tap(QStringLiteral("btnFaerdig")));
    EXPECT_EQ(reporting->view()->frame().y, 0);
    driver->waitForTransitions();
    EXPECT_EQ(reporting->view()->frame().y, 0);
    EXPECT_TRUE(log.contains("-[PrisIndberetningViewController keyboardWillHide:]"));
    EXPECT_TRUE(log.contains("-[PrisIndberetningViewController keyboardDidHide:]"));
    auto* competitors = driver->find<UITableView>(QStringLiteral("competitorView"));
    EXPECT_EQ(competitors->contentInset(), UIEdgeInsets{});
    EXPECT_EQ(competitors->scrollIndicatorInsets(), UIEdgeInsets{});
}

// An application frame 460 high and a pad 216 high with its bar 44 high leave a room of 180.
TEST_F(ReportingScreenTest, TheCompetitorTableGetsRoomAtItsBottomWhenItsRowsDoNotFit) {
    auto stations = demoStations();
    for (int n = 4; n <= 6; ++n) {
        stations->push_back(extraCompetitor(n));
    }
    PrisIndberetningViewController* reporting = open(stations);
    UITableView* competitors = reporting->competitorView();
    const struct {
        double rowHeight; // six rows
        double frameHeight;
        double inset;
    } cases[] = {
        {50, 250, 70}, // content 300
        {50, 176, 0},  // the table ends above the bar
        {30, 250, 0},  // content 180 fits the room
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameHeight);
        competitors->setRowHeight(c.rowHeight);
        CGRect frame = competitors->frame();
        frame.height = c.frameHeight;
        competitors->setFrame(frame);
        ASSERT_TRUE(driver->tap(entryField(1)));
        driver->waitForTransitions();
        const UIEdgeInsets expected{0, 0, c.inset, 0};
        EXPECT_EQ(competitors->contentInset(), expected);
        EXPECT_EQ(competitors->scrollIndicatorInsets(), expected);
        ASSERT_TRUE(driver->tap(QStringLiteral("btnFaerdig")));
        driver->waitForTransitions();
        EXPECT_EQ(competitors->contentInset(), UIEdgeInsets{});
        EXPECT_EQ(competitors->scrollIndicatorInsets(), UIEdgeInsets{});
    }
}

TEST_F(ReportingScreenTest, EachKeyboardNoticeReachesItsHandlerOnceAfterManyLoadsAndEdits) {
    PrisIndberetningViewController* reporting = open(demoStations());
    reporting->viewDidLoad();
    for (const std::int64_t tag : {1, 2, 1}) {
        ASSERT_TRUE(driver->tap(entryField(tag)));
    }
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    for (const QString& name : {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification,
                                UIKeyboardWillHideNotification, UIKeyboardDidHideNotification}) {
        EXPECT_EQ(center.observerCount(name), 1) << name.toStdString();
    }
    driver->waitForTransitions();
    EXPECT_EQ(reporting->view()->frame().y, -216);
}

} // namespace
