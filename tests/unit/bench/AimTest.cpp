#include "Aim.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The aims as the benchmark programs write them, read and judged: figures in ms, floor 10 ms.
TEST(BenchmarkAim, TextIsReadAsABoundOnTheRatioOrTheFigureOrNoAim) {
    struct Case {
        const char* text;
        double figure;
        std::optional<bool> met;
    };
    const Case cases[] = {
        {"<= 1.5", 15, true},
        {"<= 1.5", 15.1, false},
        {"aim <= 1.3", 14, false},
        {">= 100", 1000, true},
        {">= 100", 999, false},
        {"<= 0.01", 0.1, true},
        {"longest gap <= 16 ms", 16, true},
        {"longest gap <= 16 ms", 16.5, false},
        {"<= 1 s", 999, true},
        {"<= 1 s", 1001, false},
        {">= 2 MB", 1, false},
        {"reference", 1, std::nullopt},
        {"the reply within 1 s", 1, std::nullopt},
        {"<= about 3", 1, std::nullopt},
        {"no aim: a figure", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Aim(c.text).met(c.figure, 10), c.met) << c.text << " at " << c.figure;
        EXPECT_EQ(Aim(c.text).text(), c.text);
    }
    // A ratio needs a floor; a bound on the figure does not.
    EXPECT_EQ(Aim("<= 1.5").met(1, std::nullopt), std::nullopt);
    EXPECT_EQ(Aim("<= 16 ms").met(1, std::nullopt), true);
    EXPECT_EQ(Aim::figureAtMost(1000, "ms").met(1001, std::nullopt), false);
    EXPECT_EQ(Aim::ratioAtLeast(2).met(19, 10), false);
    EXPECT_EQ(Aim::none().met(1, 10), std::nullopt);
}

TEST(BenchmarkAim, AnAimAtOneSizeHoldsOnlyTheBenchmarkWithThatArgument) {
    const Aim aim("<= 100 ms at 200000");
    EXPECT_TRUE(aim.appliesTo("BM_OpenStationListToFirstPaint/200000/repeats:5"));
    EXPECT_TRUE(aim.appliesTo("BM_SearchThroughTheScreen/stations:200000/every:0/repeats:5"));
    EXPECT_TRUE(aim.appliesTo("BM_Open/200000"));
    EXPECT_FALSE(aim.appliesTo("BM_OpenStationListToFirstPaint/2000/repeats:5"));
    EXPECT_FALSE(aim.appliesTo("BM_Open/2000000/repeats:5"));
    EXPECT_FALSE(aim.appliesTo("BM_Open200000/repeats:5"));
    EXPECT_EQ(aim.met(100, 1), true);
    EXPECT_TRUE(Aim("<= 1.5").appliesTo("BM_Anything/2000"));
}

TEST(BenchmarkAim, FigureNamesLeaveOutHowTheBenchmarkWasRun) {
    EXPECT_EQ(figureName("BM_ServiceFirstStationList/200000/iterations:2/repeats:5"),
              "BM_ServiceFirstStationList/200000");
    EXPECT_EQ(figureName("BM_ReportButtonToRequestAtService/repeats:5/manual_time"),
              "BM_ReportButtonToRequestAtService");
    EXPECT_EQ(figureName("BM_SearchThroughTheScreen/stations:200000/every:0/repeats:5"),
              "BM_SearchThroughTheScreen/stations:200000/every:0");
}

} // namespace
