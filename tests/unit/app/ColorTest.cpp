#include "Utils.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase {
    const char* text;
    float red, green, blue; // in 255ths; a negative red means the standard grey
};

const ColorCase colorCases[] = {
    {"03142f", 3, 20, 47},
    {"03142F", 3, 20, 47},
    {"0x03142f", 3, 20, 47},
    {"0X03142F", 3, 20, 47},
    {"  03142f  ", 3, 20, 47},
    {"03142f\n", 3, 20, 47},
    {"\t03142f\r\n", 3, 20, 47},
    {"F0F0F0", 240, 240, 240},
    {"000000", 0, 0, 0},
    {"00611C", 0, 97, 28},
    {"1G0000", 1, 0, 0}, // a digit followed by a letter beyond F reads as that digit
    {"", -1, 0, 0},
    {"abc", -1, 0, 0},
    {"0Xabc", -1, 0, 0},   // shorter than 6 before the prefix is removed
    {"0X12345", -1, 0, 0}, // 5 digits after the prefix
    {"1234567", -1, 0, 0},
    {"#03142f", -1, 0, 0}, // a number sign is not removed
};

} // namespace

TEST(ColorWithHexString, ReadsSixDigitsOrGivesGrey) {
    for (const ColorCase& c : colorCases) {
        SCOPED_TRACE(c.text);
        const UIColor color = Utils::colorWithHexString(QString::fromUtf8(c.text));
        if (c.red < 0) {
            EXPECT_EQ(color, UIColor::grayColor());
            continue;
        }
        EXPECT_FLOAT_EQ(color.red(), c.red / 255.0f);
        EXPECT_FLOAT_EQ(color.green(), c.green / 255.0f);
        EXPECT_FLOAT_EQ(color.blue(), c.blue / 255.0f);
        EXPECT_FLOAT_EQ(color.alpha(), 1.0f);
    }
}

TEST(ColorWithHexString, GreyIsHalfOfEachChannel) {
    const UIColor grey = UIColor::grayColor();
    EXPECT_FLOAT_EQ(grey.red(), 0.5f);
    EXPECT_FLOAT_EQ(grey.green(), 0.5f);
    EXPECT_FLOAT_EQ(grey.blue(), 0.5f);
    EXPECT_FLOAT_EQ(grey.alpha(), 1.0f);
}
