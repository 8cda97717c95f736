#include "KeyboardGeometry.h"

#include <gtest/gtest.h>

TEST(KeyboardGeometry, TheViewMovesUpByTheKeyboardLessTheToolbar) {
    EXPECT_EQ(viewYForKeyboard(216, 44), -172);
    EXPECT_EQ(viewYForKeyboard(0, 44), 44);
}

// An application frame 460 high and a keyboard 216 high leave a room of 224.
TEST(KeyboardGeometry, TheCompetitorTableGetsABottomInsetOnlyWhenItsContentDoesNotFit) {
    const struct {
        double contentHeight;
        double frameHeight;
        std::optional<double> inset;
    } cases[] = {
        {300, 250, 26},           {300, 196, std::nullopt}, // the table ends above the keyboard
        {300, 224, std::nullopt},                           // exactly at the keyboard
        {224, 250, std::nullopt},                           // the content fits the room exactly
        {225, 250, 26},           {0, 250, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(competitorBottomInset(460, 216, c.contentHeight, c.frameHeight), c.inset)
            << c.contentHeight << " " << c.frameHeight;
    }
}
