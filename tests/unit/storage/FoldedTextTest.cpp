#include <FoldedText.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Folding {
    const char* name;
    std::string text;
    std::string folded;
};

void PrintTo(const Folding& folding, std::ostream* out) {
    *out << folding.name;
}

class FoldedTextBytes : public testing::TestWithParam<Folding> {};

// The search texts are compared byte by byte, so each folded character must come out in exactly
// its own UTF-8 bytes, whatever its length: a wrong lead byte of a longer character could make a
// search find it where it holds the bytes of a shorter one.
TEST_P(FoldedTextBytes, AreTheFoldedCharactersInTheirOwnUtf8) {
    EXPECT_EQ(foldedText(GetParam().text), GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(
    OneToFourBytes, FoldedTextBytes,
    testing::Values(Folding{"OneByte", "Nordby 6000", "nordby 6000"},
                    Folding{"TwoBytes", "ÆØÅ", "æøå"},
                    // Full folding.
                    Folding{"TwoBytesToTwoLetters", "Straße", "strasse"},
                    // U+2C00 to U+2C30, and U+1C00, which has no case, unchanged.
                    Folding{"ThreeBytes", "\xE2\xB0\x80\xE1\xB0\x80", "\xE2\xB0\xB0\xE1\xB0\x80"},
                    // U+10400 to U+10428, and U+1F600, which has no case, unchanged.
                    Folding{"FourBytes", "\xF0\x90\x90\x80\xF0\x9F\x98\x80",
                            "\xF0\x90\x90\xA8\xF0\x9F\x98\x80"}),
    [](const testing::TestParamInfo<Folding>& param) { return std::string(param.param.name); });

} // namespace
