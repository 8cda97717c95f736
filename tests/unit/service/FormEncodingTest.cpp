/*
 * Pins the text that a sign-in posts: each value is first reduced to ASCII and then escaped as
 * form data, and the last test runs both steps together.
 */
#include "FormEncoding.h"

#include <gtest/gtest.h>

TEST(FormEncoding, ValuesAreEscapedByTheFormRules) {
    const struct {
        QByteArray value;
        QByteArray encoded;
    } cases[] = {
        {"pa ss&w=rd+%41", "pa+ss%26w%3Drd%2B%2541"},
        {"AZaz09*-._", "AZaz09*-._"},
        {"~!'()/?#", "%7E%21%27%28%29%2F%3F%23"},
        {"\n\t", "%0A%09"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formEncode(c.value), c.encoded) << c.value.constData();
    }
}

TEST(FormEncoding, NonAsciiBecomesOneQuestionMarkPerCharacter) {
    EXPECT_EQ(toLossyAscii(QString::fromUtf8("Søren Ålborg")), "S?ren ?lborg");
    // The emoji takes two UTF-16 units in a QString but gives one question mark.
    EXPECT_EQ(toLossyAscii(QString::fromUtf8("a😀b")), "a?b");
    EXPECT_EQ(toLossyAscii(QStringLiteral("plain=ascii&1")), "plain=ascii&1");
}

TEST(FormEncoding, SignInBodyReducesThenEncodesBothValues) {
    EXPECT_EQ(signInBody("4714", "pa ss&w=rd+%41"), "loennr=4714&password=pa+ss%26w%3Drd%2B%2541");
    // The question mark put in for æ is itself escaped to %3F, so the reduction has to come before
    // the encoding.
    EXPECT_EQ(signInBody(QString::fromUtf8("4&7 1"), QString::fromUtf8("æblé")),
              "loennr=4%267+1&password=%3Fbl%3F");
}
