#include <ReportNoticeTexts.h>

#include <QString>

#include <gtest/gtest.h>

#include <chrono>

// The words an employee reads about reports that ended away from their screen.
namespace {

using namespace std::chrono_literals;

TEST(ReportNoticeTexts, TheSignInNoticeNamesWhatEndedOneLineEachAndNothingWhenNoneDid) {
    struct Case {
        int received;
        int refused;
        int givenUp;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, ""},
        {1, 0, 0, "Siden sidst:\n1 indberetning blev modtaget"},
        {2, 1, 0, "Siden sidst:\n2 indberetninger blev modtaget\n1 indberetning blev afvist"},
        {0, 0, 3, "Siden sidst:\n3 indberetninger kunne ikke sendes inden for 12 timer"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(whatEndedText(c.received, c.refused, c.givenUp, 12h), QString::fromUtf8(c.text));
    }
}

TEST(ReportNoticeTexts, TheDropNoticeCountsTheReportsAndTheHours) {
    EXPECT_EQ(droppedText(1, 12h),
              "1 indberetning kunne ikke sendes inden for 12 timer og er slettet");
    EXPECT_EQ(droppedText(2, 6h),
              "2 indberetninger kunne ikke sendes inden for 6 timer og er slettet");
}

} // namespace
