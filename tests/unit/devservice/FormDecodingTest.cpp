/*
 * Checks the decoding of form-encoded text, first single components and then whole bodies.
 * decodeFormComponent resolves "+" and percent escapes, decodeForm splits a body into name and
 * value pairs, and formValue looks up a name among them. A component that cannot be decoded costs
 * the whole body: decodeForm then gives std::nullopt.
 */
#include "FormDecoding.h"

#include <gtest/gtest.h>

namespace {

// An empty decoded text and std::nullopt are different results: the first is a valid empty
// component, the second a refusal.
struct ComponentCase {
    const char* encoded;
    std::optional<QString> decoded;
};

void PrintTo(const ComponentCase& component, std::ostream* out) {
    *out << '"' << component.encoded << '"';
}

class DevServiceFormComponent : public testing::TestWithParam<ComponentCase> {};

TEST_P(DevServiceFormComponent, DecodesByTheFormRules) {
    EXPECT_EQ(decodeFormComponent(GetParam().encoded), GetParam().decoded)
        << "encoded: " << GetParam().encoded;
}

// Hex digits count in either case: "%3d" and "%3D" both give "=". "%C3%B8" is two bytes but one
// letter, so the bytes must be put together before they are read as UTF-8; "%C3" alone is a letter
// cut in half.
INSTANTIATE_TEST_SUITE_P(
    Cases, DevServiceFormComponent,
    testing::Values(ComponentCase{"demo4711", QStringLiteral("demo4711")},
                    ComponentCase{"", QString()}, ComponentCase{"a+b", QStringLiteral("a b")},
                    ComponentCase{"%2B", QStringLiteral("+")},
                    ComponentCase{"%26%3d", QStringLiteral("&=")},
                    // An escaped "%" stays a literal "%41": decoded once, never twice.
                    ComponentCase{"pa+ss%26w%3Drd%2B%2541", QStringLiteral("pa ss&w=rd+%41")},
                    ComponentCase{"S%C3%B8nder", QStringLiteral("Sønder")},
                    ComponentCase{"%", std::nullopt}, ComponentCase{"%4", std::nullopt},
                    ComponentCase{"%G1", std::nullopt}, ComponentCase{"abc%", std::nullopt},
                    ComponentCase{"%FF", std::nullopt}, // not UTF-8
                    ComponentCase{"%C3", std::nullopt}));

TEST(DevServiceFormDecoding, SplitsPairsInOrderAndKeepsRepeats) {
    // Seven pieces give six fields: the empty piece in "&&" is dropped, "flag" without "=" gets an
    // empty value, and "=v" is kept with an empty name.
    const std::optional<FormFields> fields = decodeForm("b=2&a=1&&flag&b=3&empty=&=v");
    ASSERT_TRUE(fields);
    const FormFields expected{{"b", "2"}, {"a", "1"},    {"flag", ""},
                              {"b", "3"}, {"empty", ""}, {"", "v"}};
    EXPECT_EQ(*fields, expected);
    // "b" occurs twice, as 2 and 3, and the first one wins.
    EXPECT_EQ(formValue(*fields, u"b"), QStringLiteral("2"));
    // A field that is there but empty gives an empty text; only a missing one gives std::nullopt.
    EXPECT_EQ(formValue(*fields, u"flag"), QString());
    EXPECT_EQ(formValue(*fields, u"missing"), std::nullopt);
}

TEST(DevServiceFormDecoding, ValueKeepsEqualsSignsAfterTheFirst) {
    const std::optional<FormFields> fields = decodeForm("password=a=b");
    ASSERT_TRUE(fields);
    EXPECT_EQ(formValue(*fields, u"password"), QStringLiteral("a=b"));
}

TEST(DevServiceFormDecoding, EmptyBodyHasNoFields) {
    const std::optional<FormFields> fields = decodeForm("");
    ASSERT_TRUE(fields);
    EXPECT_TRUE(fields->isEmpty());
}

TEST(DevServiceFormDecoding, OneBadEscapeMakesTheBodyNotFormEncoded) {
    // The first field is sound, yet nothing of it is returned.
    EXPECT_EQ(decodeForm("loennr=4711&password=100%"), std::nullopt);
    EXPECT_EQ(decodeForm("{\"loennr\": \"%zz\"}"), std::nullopt);
}

} // namespace
