#include <LikePattern.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct LikeCase {
    const char* name;
    std::string pattern;
    std::string value;
    std::optional<char32_t> escape;
    bool matches;
};

void PrintTo(const LikeCase& likeCase, std::ostream* out) {
    *out << likeCase.name;
}

class LikePatternTest : public testing::TestWithParam<LikeCase> {};

TEST_P(LikePatternTest, MatchesAsSqlLikeWithFullCaseFolding) {
    const LikeCase& likeCase = GetParam();
    LikePattern pattern(likeCase.pattern, likeCase.escape);
    EXPECT_EQ(pattern.matches(likeCase.value), likeCase.matches)
        << "pattern '" << likeCase.pattern << "' value '" << likeCase.value << "'";
}

const LikeCase likeCases[] = {
    // Wildcards
    {"EmptyMatchesEmpty", "", "", {}, true},
    {"EmptyRefusesText", "", "a", {}, false},
    {"PercentMatchesEmpty", "%", "", {}, true},
    {"DoublePercentMatchesAll", "%%", "Vestergade 3", {}, true},
    {"UnderscoreNeedsOneChar", "_", "", {}, false},
    {"UnderscoreIsOneAsciiChar", "_", "a", {}, true},
    {"UnderscoreIsOneTwoByteChar", "_", "\xC3\xB8", {}, true},
    {"TwoUnderscoresRefuseOneChar", "__", "\xC3\xB8", {}, false},
    {"UnderscoreIsOneCharThatFoldsToTwo", "_", "\xC3\x9F", {}, true},
    {"PercentUnderscorePercentNeedsOneChar", "%_%", "", {}, false},
    {"PercentUnderscorePercentFindsAnyChar", "%_%", "x", {}, true},
    {"InnerPercent", "a%b", "acccb", {}, true},
    {"InnerPercentAnchoredAtEnd", "a%b", "acbd", {}, false},
    {"BacktracksToLastPercent", "%abc%", "ababc", {}, true},
    {"SeveralPercents", "%a%b%c%", "xaybzc", {}, true},
    {"SeveralPercentsInOrder", "%a%b%c%", "xcybza", {}, false},
    {"WholeValueMustMatch", "vej", "vejle", {}, false},
    // ASCII case
    {"AsciiUpperPatternFindsLower", "%VEJ%", "Vestervej 3", {}, true},
    {"AsciiAbsent", "%VEJ%", "Vestergade 3", {}, false},
    // Danish letters, both ways
    {"CapitalOFindsSmallO",
     "%K\xC3\x98"
     "BENHAVN%",
     "K\xC3\xB8"
     "benhavn",
     {},
     true},
    {"SmallOFindsCapitalO",
     "%\xC3\xB8%",
     "HILLER\xC3\x98"
     "D",
     {},
     true},
    {"CapitalAeFindsSmallAe", "%\xC3\x86%", "N\xC3\xA6stved", {}, true},
    {"CapitalAaFindsSmallAa", "\xC3\x85RHUS", "\xC3\xA5rhus", {}, true},
    {"OIsNotO", "%\xC3\x98%", "Odense", {}, false},
    // Full folding
    {"SharpSFindsDoubleS",
     "STRASSE",
     "Stra\xC3\x9F"
     "e",
     {},
     true},
    {"DoubleSFindsSharpS",
     "stra\xC3\x9F"
     "e",
     "STRASSE",
     {},
     true},
    {"UnderscoreSpansSharpS",
     "stra_e",
     "Stra\xC3\x9F"
     "e",
     {},
     true},
    {"LigatureFindsLetters", "%FI%", "\xEF\xAC\x81le", {}, true},
    {"GreekCapitalsFindSmall",
     "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91",
     "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1",
     {},
     true},
    {"CyrillicCapitalsFindSmall",
     "\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90",
     "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
     {},
     true},
    {"SupplementaryPlaneCapitalFindsSmall", "\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", {}, true},
    // Escape
    {"EscapedPercentIsLiteral", "10\\%", "10%", U'\\', true},
    {"EscapedPercentRefusesOther", "10\\%", "100", U'\\', false},
    {"EscapedUnderscoreIsLiteral", "a\\_b", "a_b", U'\\', true},
    {"EscapedUnderscoreRefusesOther", "a\\_b", "axb", U'\\', false},
    {"EscapedLetterFoldsToo", "\\A", "a", U'\\', true},
    {"TrailingEscapeNeverMatches", "ab\\", "ab\\", U'\\', false},
    {"PercentAsEscapeIsLiteral", "10%%", "10%", U'%', true},
    // Bytes that are not UTF-8 are one U+FFFD each and never read past the end
    {"InvalidByteIsOneChar", "_", "\xFF", {}, true},
    {"TruncatedSequenceIsOneCharPerByte", "__", "\xE2\x82", {}, true},
    {"OverlongEncodingIsTwoChars", "__", "\xC0\x80", {}, true},
    {"EncodedSurrogateIsThreeChars", "___", "\xED\xA0\x80", {}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LikePatternTest, testing::ValuesIn(likeCases),
                         [](const testing::TestParamInfo<LikeCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(LikePatternReuse, OnePatternMatchesManyValuesIndependently) {
    LikePattern pattern("%\xC3\x98%", std::nullopt);
    EXPECT_TRUE(pattern.matches("K\xC3\xB8"
                                "ge"));
    EXPECT_FALSE(pattern.matches("Odense"));
    EXPECT_TRUE(pattern.matches("Stra\xC3\x9F"
                                "e \xC3\x98"));
    EXPECT_FALSE(pattern.matches(""));
}

} // namespace
