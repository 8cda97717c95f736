/*
 * Fits a point screen to a phone's pixel size, makes UIScreen that size and checks where the parts
 * of the reporting screen end up. The fit is computed in SetUp and kept in the fixture, because
 * the test measures the window and the views against it. UIScreen has to be configured before the
 * base fixture runs, since the window it makes takes its height from there.
 */
#include "ReportingFixture.h"

#include "ScreenFit.h"
#include "UIScreen.h"
#include "UITableView.h"
#include "UIToolbar.h"

#include <ostream>

// On a phone taller than 2:3 the reporting screen takes the whole height: the competitor table
// grows, the toolbar stays at the bottom and the number pad rises from the screen's bottom edge.
namespace {

struct Phone {
    const char* what;
    QSize pixels;
    bool fullScreenAsked; // --fullscreen: the app draws its own status bar
};

// googletest finds this by argument lookup and prints the phone's description when a case fails,
// not the bytes of the struct.
void PrintTo(const Phone& phone, std::ostream* out) {
    *out << phone.what;
}

class ScreenFill : public ReportingScreenTest, public testing::WithParamInterface<Phone> {
protected:
    void SetUp() override {
        fit = fitPointScreen(GetParam().pixels, GetParam().pixels,
                             {std::nullopt, GetParam().fullScreenAsked});
        UIScreen::configure(fit.pointHeight, fit.statusBar);
        ReportingScreenTest::SetUp();
    }
    void TearDown() override {
        ReportingScreenTest::TearDown();
        // UIScreen is shared by the whole process, so without this the next test would start on
        // this phone's height.
        UIScreen::configure(480, true);
    }

    ScreenFit fit;
};

// The y just below the view: a toolbar 44 high at y 436 gives 480, the height of a window it sits
// flush in.
double bottomInWindow(const UIWindow* window, const UIView* view) {
    return view->mapTo(window, QPoint(0, view->height())).y();
}

TEST_P(ScreenFill, ToolbarAndNumberPadSitAtTheScreensBottomEdge) {
    ASSERT_TRUE(fit.fullScreen);
    // The point screen covers the screen: its width exactly, its height to within a pixel.
    EXPECT_DOUBLE_EQ(fit.scale * 320, GetParam().pixels.width());
    // With the next line this leaves one whole height. At 1080x1920 the scale is 3.375: 568 points
    // cover only 1917 pixels, 569 cover 1920.375, and 570 would cover 1923.75, past the bound of
    // 1923.375.
    EXPECT_GE(fit.scale * fit.pointHeight, GetParam().pixels.height());
    EXPECT_LT(fit.scale * fit.pointHeight, GetParam().pixels.height() + fit.scale);
    ASSERT_EQ(window->height(), fit.pointHeight);

    PrisIndberetningViewController* reporting = open(demoStations());
    const auto* toolbar = reporting->toolbar();
    const auto* competitors = driver->find<UITableView>(QStringLiteral("competitorView"));
    ASSERT_TRUE(toolbar && competitors);
    EXPECT_EQ(bottomInWindow(window.get(), toolbar), window->height());
    EXPECT_EQ(bottomInWindow(window.get(), competitors),
              toolbar->mapTo(window.get(), QPoint(0, 0)).y());
    // The table gets what the fixed parts leave: 640 points with a status bar give 640 - 20 - 240
    // - 44 = 336, without one 356.
    EXPECT_EQ(competitors->height(), fit.pointHeight - (fit.statusBar ? 20 : 0) - 240 - 44);
    EXPECT_EQ(reporting->view()->mapTo(window.get(), QPoint(0, 0)).y(), fit.statusBar ? 20 : 0);

    UITextField* field = entryField(1);
    ASSERT_TRUE(driver->tap(field));
    driver->waitForTransitions();
    const CGRect pad = driver->keyboardFrame();
    EXPECT_EQ(pad.y + pad.height, window->height());
    grab(QStringLiteral("screen-fill-%1x%2")
             .arg(GetParam().pixels.width())
             .arg(GetParam().pixels.height()));
}

INSTANTIATE_TEST_SUITE_P(
    Phones, ScreenFill,
    testing::Values(Phone{"2:3 handheld 640x960", {640, 960}, false},
                    Phone{"9:16 phone 720x1280", {720, 1280}, false},
                    Phone{"9:16 phone 1080x1920", {1080, 1920}, false},
                    Phone{"9:18 phone 720x1440", {720, 1440}, false},
                    Phone{"9:19.5 phone 1080x2340", {1080, 2340}, false},
                    Phone{"9:18 phone with --fullscreen: its own status bar", {720, 1440}, true}),
    [](const testing::TestParamInfo<Phone>& entry) {
        // 720x1440 is listed twice, and googletest needs unique names, so the suffix tells the two
        // apart.
        return QStringLiteral("%1x%2%3")
            .arg(entry.param.pixels.width())
            .arg(entry.param.pixels.height())
            .arg(entry.param.fullScreenAsked ? QStringLiteral("FullScreen") : QString())
            .toStdString();
    });

} // namespace
