#include "PriceTyping.h"

#include <gtest/gtest.h>

TEST(PriceTyping, DigitsEnterAtTheRightAndADeletionDropsTheRightmost) {
    const struct {
        const char* current;
        const char* replacement;
        const char* shown; // null: nothing changes
    } cases[] = {
        {"", "1", "00,01"},       {"00,01", "1", "00,11"},  {"00,11", "3", "01,13"},
        {"01,13", "9", "11,39"},  {"11,39", "5", "13,95"}, // a fifth digit pushes the leftmost out
        {"13,95", "", "01,39"},   {"", "", "00,00"},       // a deletion in an empty field
        {"11,05", "7", "10,57"}, // the reported price shown in green counts as typed
        {"11,39", "a", nullptr}, // a non-digit key
        {"11,39", ",", nullptr},  {"11,39", "42", "13,94"}, // of a paste only the first unit counts
        {"11,39", "x4", nullptr}, {"11,39", "٣", nullptr},  // a digit of another script is not a
                                                            // price digit
        {"9,5", "0", "09,50"}, // a text with one decimal: its digits count as they stand
    };
    for (const auto& c : cases) {
        const std::optional<QString> shown =
            priceTextAfterKey(QString::fromUtf8(c.current), QString::fromUtf8(c.replacement));
        if (c.shown) {
            EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.current << " + " << c.replacement;
        } else {
            EXPECT_FALSE(shown) << c.current << " + " << c.replacement;
        }
    }
}
