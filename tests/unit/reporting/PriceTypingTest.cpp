#include "PriceTyping.h"

#include <gtest/gtest.h>

TEST(PriceTyping, DigitsEnterAtTheRightAndADeletionDropsTheRightmost) {
    const struct {
        const char* current;
        const char* replacement;
        const char* shown; // null: nothing changes
    } cases[] = {
        // Digits enter at the right; a fifth pushes the leftmost out.
        {"", "1", "00,01"},
        {"00,01", "1", "00,11"},
        {"00,11", "3", "01,13"},
        {"01,13", "9", "11,39"},
        {"11,39", "5", "13,95"},
        // A deletion drops the rightmost digit, also in an empty field.
        {"13,95", "", "01,39"},
        {"", "", "00,00"},
        // The reported price shown in green counts as typed; so do the digits of a one-decimal
        // text as they stand.
        {"11,05", "7", "10,57"},
        {"9,5", "0", "09,50"},
        // Of a paste only the first unit counts; a non-digit, also a digit of another script,
        // changes nothing.
        {"11,39", "42", "13,94"},
        {"11,39", "a", nullptr},
        {"11,39", ",", nullptr},
        {"11,39", "x4", nullptr},
        {"11,39", "٣", nullptr},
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
