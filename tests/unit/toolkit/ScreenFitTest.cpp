#include "ScreenFit.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// How large the point screen is shown, how tall it is, and whether it fills the screen.
namespace {

TEST(ScreenFit, ChoosesTheScaleAndWhetherToFillTheScreen) {
    struct Case {
        const char* what;
        QSize screen;
        QSize available;
        ScreenFitRequest request;
        ScreenFit fit;
    };
    const std::array cases{
        Case{"a desktop: the largest eighth that fits with a title bar",
             {1024, 768},
             {1024, 768},
             {},
             {1.5, false}},
        Case{"panels taken off the available area", {1920, 1080}, {1920, 1040}, {}, {2, false}},
        Case{"a 900-pixel screen holds no scale 2", {1600, 900}, {1600, 870}, {}, {1.625, false}},
        Case{"a small screen shrinks the window", {640, 400}, {640, 400}, {}, {0.75, false}},
        Case{"a given scale is kept", {1600, 900}, {1600, 870}, {2.0, false}, {2, false}},
        Case{"a 9:18 handheld is filled, as wide as the screen and as tall",
             {720, 1440},
             {720, 1400},
             {},
             {2.25, true, 640}},
        Case{"9:16: the height rounded up to whole points",
             {1080, 1920},
             {1080, 1860},
             {},
             {3.375, true, 569}},
        Case{"9:16 at 720 pixels wide", {720, 1280}, {720, 1240}, {}, {2.25, true, 569}},
        Case{"9:19.5", {1080, 2340}, {1080, 2300}, {}, {3.375, true, 694}},
        Case{"a landscape phone gets a window", {1440, 720}, {1440, 720}, {}, {1.375, false}},
        Case{"a landscape phone with --fullscreen: the height decides, bands at the sides",
             {1440, 720},
             {1440, 720},
             {std::nullopt, true},
             {1.5, true, 480, true}},
        Case{"a short handheld: the height decides", {720, 960}, {720, 960}, {}, {2, true}},
        Case{"a 2:3 handheld: exactly the point screen", {640, 960}, {640, 960}, {}, {2, true}},
        Case{"--fullscreen on a handheld draws the status bar too",
             {720, 1440},
             {720, 1440},
             {std::nullopt, true},
             {2.25, true, 640, true}},
        Case{"the widest handheld, 1,200 pixels, is filled",
             {1200, 1920},
             {1200, 1880},
             {},
             {3.75, true, 512}},
        Case{"a pixel wider gets a window", {1201, 1920}, {1201, 1880}, {}, {3.75, false}},
        Case{"a portrait monitor wider than a handheld gets a window",
             {1440, 2560},
             {1440, 2520},
             {},
             {4.5, false}},
        Case{"a given scale on a handheld means a window",
             {720, 1440},
             {720, 1400},
             {1.0, false},
             {1, false}},
        Case{"--fullscreen on a desktop: as large as the height allows",
             {1024, 768},
             {1024, 740},
             {std::nullopt, true},
             {1.6, true, 480, true}},
        Case{"--fullscreen with a scale keeps both",
             {1024, 768},
             {1024, 740},
             {1.0, true},
             {1, true, 480, true}},
    };
    for (const Case& entry : cases) {
        const ScreenFit fit = fitPointScreen(entry.screen, entry.available, entry.request);
        EXPECT_DOUBLE_EQ(fit.scale, entry.fit.scale) << entry.what;
        EXPECT_EQ(fit.fullScreen, entry.fit.fullScreen) << entry.what;
        EXPECT_DOUBLE_EQ(fit.pointHeight, entry.fit.pointHeight) << entry.what;
        EXPECT_EQ(fit.statusBar, entry.fit.statusBar) << entry.what;
    }
}

TEST(ScreenFit, ReadsTheScaleAndFullScreenArgumentsAndIgnoresBadScales) {
    struct Case {
        std::vector<const char*> arguments;
        std::optional<double> scale;
        bool fullScreen;
    };
    const std::array cases{
        Case{{"app"}, std::nullopt, false},
        Case{{"app", "--scale", "2"}, 2, false},
        Case{{"app", "--scale=1.5", "--fullscreen"}, 1.5, true},
        Case{{"app", "--fullscreen"}, std::nullopt, true},
        Case{{"app", "--scale", "zero"}, std::nullopt, false},
        Case{{"app", "--scale", "-3"}, std::nullopt, false},
        Case{{"app", "--scale=9"}, std::nullopt, false},
        Case{{"app", "--scale"}, std::nullopt, false},
    };
    for (const Case& entry : cases) {
        std::vector<char*> argv;
        for (const char* argument : entry.arguments) {
            argv.push_back(const_cast<char*>(argument));
        }
        const ScreenFitRequest request =
            screenFitArguments(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(request.scale, entry.scale) << entry.arguments.size();
        EXPECT_EQ(request.fullScreen, entry.fullScreen) << entry.arguments.size();
    }
}

} // namespace
