#include "ReportingFixture.h"

#include "NSNotificationCenter.h"
#include "QtPrinters.h"
#include "UIKeyboard.h"
#include "UITableView.h"
#include "UITextField.h"

namespace {

std::shared_ptr<ServiceStationList> sixCompetitors() {
    auto stations = demoStations();
    for (int n = 4; n <= 6; ++n) {
        stations->push_back(extraCompetitor(n));
    }
    return stations;
}

// Whether a tap at the middle of the field reaches it.
bool middleFinds(UIWindow* window, UITextField* field) {
    QWidget* hit = window->childAt(field->mapTo(window, field->rect().center()));
    return hit && (hit == field || field->isAncestorOf(hit));
}

// The field wholly above the number pad's bar, where a tap at its middle finds it.
void expectInViewAboveTheBar(UIWindow* window, UITextField* field) {
    UIView* bar = field->inputAccessoryView();
    ASSERT_TRUE(bar);
    const QPoint bottom = field->mapTo(window, QPoint(0, field->height()));
    EXPECT_LE(bottom.y(), bar->mapTo(window, QPoint(0, 0)).y());
    EXPECT_TRUE(middleFinds(window, field));
}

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

// Six competitors: four rows show above the toolbar, the last two after a scroll.
TEST_F(ReportingScreenTest, EachCompetitorsEntryFieldLiesAboveTheBarWhileTypedIn) {
    PrisIndberetningViewController* reporting = open(sixCompetitors());
    UITableView* competitors = reporting->competitorView();
    for (std::int64_t tag = 1; tag <= 12; ++tag) {
        SCOPED_TRACE(tag);
        // As the employee would, the table is scrolled until the row shows.
        const auto row = NSIndexPath::indexPathForRow(static_cast<int>((tag - 1) / 2), 0);
        competitors->scrollToRowAtIndexPath(row, UITableViewScrollPositionNone);
        UITextField* field = entryField(tag);
        ASSERT_TRUE(field);
        const QString before = field->text();
        ASSERT_TRUE(driver->tap(field));
        ASSERT_TRUE(field->isFirstResponder());
        driver->waitForTransitions();
        ASSERT_TRUE(driver->typeOnNumberPad(QStringLiteral("1")));
        EXPECT_NE(field->text(), before);
        expectInViewAboveTheBar(window.get(), field);
        if (tag == 11) {
            grab(QStringLiteral("reporting-numberpad-last-of-six"));
        }
        // Emptied and ended: the check refuses the empty entry, so no competitor waits.
        ASSERT_TRUE(driver->tap(QStringLiteral("btnRyd")));
        ASSERT_TRUE(driver->tap(QStringLiteral("btnFaerdig")));
        ASSERT_TRUE(driver->tapAlertButton());
        driver->waitForTransitions();
        EXPECT_EQ(field->text(), before);
    }
}

TEST_F(ReportingScreenTest, TheRowWhoseEditingBeginsIsScrolledWhollyIntoView) {
    PrisIndberetningViewController* reporting = open(sixCompetitors());
    UITableView* competitors = reporting->competitorView();
    // Only the top of the last row shows at the table's bottom edge, and of its field the top
    // few points; that is where the employee taps.
    competitors->setContentOffset({0, 60});
    UITextField* field = entryField(11);
    ASSERT_TRUE(field);
    const QPoint top = field->mapTo(window.get(), QPoint(field->width() / 2, 4));
    ASSERT_FALSE(middleFinds(window.get(), field));
    driver->tapAt({static_cast<double>(top.x()), static_cast<double>(top.y())});
    ASSERT_TRUE(field->isFirstResponder());
    driver->waitForTransitions();
    EXPECT_EQ(competitors->contentOffset().y, 6 * 44 - competitors->frame().height);
    expectInViewAboveTheBar(window.get(), field);
}

} // namespace
