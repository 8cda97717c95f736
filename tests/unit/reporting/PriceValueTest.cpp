#include "PriceValue.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Field2Int, CountsOnlyTheDigits) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"11,39", 1139},
        {"11.39 kr", 1139},
        {"0,05", 5},
        {"", 0},
        {"1,5", 15},
        {"1,00", 100},
        {"50", 50},
        {"300", 300},
        {"abc", 0},
        {"-7", 7},
        {"123456789", 123456789},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(Field2Int(QString::fromUtf8(text)), value) << text;
    }
}

TEST(Field2Int, SaturatesPastNineDigits) {
    EXPECT_EQ(Field2Int("1234567890"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Field2Int("99999999999999999999"), std::numeric_limits<std::int32_t>::max());
}

TEST(DiscountText, ListPriceLessPumpPriceWithADecimalComma) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"11,39", "11,09", "00,30"}, {"10,19", "8,69", "01,50"}, {"11,00", "11,20", "-0,20"},
        {"10,19", "9,89", "00,30"},  {"", "9,89", ""}, // no list price
        {"0,95", "0,50", ""},                          // below one krone: its whole kroner are 0
        {"12", "", "12,00"},
    };
    for (const auto& [list, pump, discount] : cases) {
        EXPECT_EQ(discountText(list, pump), QString::fromUtf8(discount)) << list << " " << pump;
    }
}
