/*
 * Takes the window through a series of heights and checks after each that UIScreen, the reporting
 * view, the table, the toolbar and the number pad have followed. The steps share one window and
 * one screen, so each starts from the layout the step before left behind. The last test turns the
 * order round and opens the screen after the resize. Because a resize changes UIScreen for the
 * whole process, the fixture notes its state first and puts it back at the end.
 */
#include "ReportingFixture.h"

#include "UIScreen.h"
#include "UITableView.h"
#include "UIToolbar.h"
#include "Wait.h"

// A window the shell resizes is fitted again: the reporting screen follows the window's height,
// the competitor table takes what is gained or given back, and the toolbar, and the number pad
// when it is up, keep to the window's bottom edge. Nothing lies past the window's edges.
namespace {

class ScreenResize : public ReportingScreenTest {
protected:
    void SetUp() override {
        startHeight = UIScreen::mainScreen().bounds().height;
        // UIScreen is asked for no flag here; an application frame that starts below 0 means that
        // a status bar takes the space above it.
        statusBar = UIScreen::mainScreen().applicationFrame().y > 0;
        ReportingScreenTest::SetUp();
    }
    void TearDown() override {
        ReportingScreenTest::TearDown();
        UIScreen::configure(startHeight, statusBar);
    }

    bool resizeWindowTo(int height) {
        window->resize(window->width(), height);
        // Waits for the fitted height, not the asked one: after a request for 400 it waits for
        // 480. The result is false if the window does not get there in time, and callers assert on
        // it.
        return waitUntil([&] { return window->height() == std::max(height, 480); });
    }

    double bottomInWindow(const QWidget* view) const {
        return view->mapTo(window.get(), QPoint(0, view->height())).y();
    }
    double topInWindow(const QWidget* view) const {
        return view->mapTo(window.get(), QPoint(0, 0)).y();
    }

    double startHeight = 480;
    bool statusBar = true;
};

struct Resize {
    const char* what;
    int asked;
    int fitted; // a window is never made shorter than the screen it was made for
};

// The order counts: 400 comes when the window is already at 480, and 720 then shows that it can
// still grow after being held there.
const Resize resizes[] = {
    {"taller", 600, 600},
    {"much taller", 900, 900},
    {"a little shorter again", 850, 850},
    {"back to where it started", 480, 480},
    {"shorter than it was made for", 400, 480},
    {"taller once more", 720, 720},
};

TEST_F(ScreenResize, TheScreenFollowsTheWindowsHeightWithItsToolbarAtTheBottom) {
    PrisIndberetningViewController* reporting = open(demoStations());
    const auto* toolbar = reporting->toolbar();
    const auto* competitors = driver->find<UITableView>(QStringLiteral("competitorView"));
    ASSERT_TRUE(toolbar && competitors);
    // Read once, before the resizing, since a change of height must not move the top of the
    // screen.
    const double top = UIScreen::mainScreen().applicationFrame().y;
    for (const Resize& resize : resizes) {
        SCOPED_TRACE(resize.what);
        ASSERT_TRUE(resizeWindowTo(resize.asked));
        EXPECT_EQ(window->width(), 320);
        EXPECT_EQ(window->height(), resize.fitted);
        EXPECT_EQ(UIScreen::mainScreen().bounds().height, resize.fitted);
        EXPECT_EQ(topInWindow(reporting->view()), top);
        EXPECT_EQ(bottomInWindow(reporting->view()), resize.fitted);
        EXPECT_EQ(bottomInWindow(toolbar), resize.fitted);
        EXPECT_EQ(toolbar->height(), 44);
        // At 600 points under a 20-point status bar the table runs from 260 to the toolbar's top
        // at 556, so it is 296 high.
        EXPECT_EQ(topInWindow(competitors), top + 240);
        EXPECT_EQ(bottomInWindow(competitors), topInWindow(toolbar));
    }
}

TEST_F(ScreenResize, TheNumberPadStaysAtTheBottomEdgeWhileTheWindowIsResized) {
    open(demoStations());
    ASSERT_TRUE(driver->tap(entryField(1)));
    driver->waitForTransitions();
    for (const Resize& resize : resizes) {
        SCOPED_TRACE(resize.what);
        ASSERT_TRUE(resizeWindowTo(resize.asked));
        const CGRect pad = driver->keyboardFrame();
        // The pad has to be up still; an empty frame lying on the bottom edge would pass the next
        // check.
        ASSERT_GT(pad.height, 0);
        EXPECT_EQ(pad.y + pad.height, resize.fitted);
    }
    grab(QStringLiteral("screen-resize-720"));
}

TEST_F(ScreenResize, AScreenShownAfterAResizeIsMadeForTheNewHeight) {
    // Resized before open(), so the screen is laid out for 640 from the start and no later resize
    // can correct it.
    ASSERT_TRUE(resizeWindowTo(640));
    PrisIndberetningViewController* reporting = open(demoStations());
    ASSERT_TRUE(reporting->toolbar());
    EXPECT_EQ(bottomInWindow(reporting->toolbar()), 640);
    EXPECT_EQ(bottomInWindow(reporting->view()), 640);
}

} // namespace
