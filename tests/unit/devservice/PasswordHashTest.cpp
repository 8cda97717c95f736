/*
 * Checks how passwords are hashed and compared. derivePasswordHash computes the hash from a
 * password, a salt and an iteration count; makePasswordHash returns a hash together with its salt
 * and count, and passwordMatches tests a password against such a stored record.
 */
#include "PasswordHash.h"

#include <gtest/gtest.h>

namespace {

TEST(DevServicePasswordHash, DerivesPbkdf2HmacSha256) {
    // Published PBKDF2-HMAC-SHA-256 vectors (first 32 bytes).
    EXPECT_EQ(derivePasswordHash(QStringLiteral("passwd"), "salt", 1)->toHex(),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    // The high count exercises the repeated rounds, which the vector with a single iteration
    // cannot do.
    EXPECT_EQ(derivePasswordHash(QStringLiteral("Password"), "NaCl", 80000)->toHex(),
              "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56");
    // Zero iterations give no hash at all.
    EXPECT_EQ(derivePasswordHash(QStringLiteral("x"), "salt", 0), std::nullopt);
}

TEST(DevServicePasswordHash, EachHashHasItsOwnSaltAndHoldsNoClearPassword) {
    const QString password = QStringLiteral("demo4711");
    const std::optional<PasswordHash> first = makePasswordHash(password, 1000);
    const std::optional<PasswordHash> second = makePasswordHash(password, 1000);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->salt.size(), passwordSaltBytes);
    EXPECT_EQ(first->hash.size(), passwordHashBytes);
    EXPECT_EQ(first->iterations, 1000);
    // Password and count are the same for both, so only a new salt can make the two hashes differ.
    EXPECT_NE(first->salt, second->salt);
    EXPECT_NE(first->hash, second->hash);
    EXPECT_FALSE(first->hash.contains(password.toUtf8()));
    EXPECT_FALSE(first->salt.contains(password.toUtf8()));
}

TEST(DevServicePasswordHash, MatchesOnlyTheSamePassword) {
    const QString special = QStringLiteral("pa ss&w=rd+%41");
    const std::optional<PasswordHash> stored = makePasswordHash(special, 1000);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(passwordMatches(special, *stored));
    // Near misses: the text after a second percent-decoding ("%41" read as "A"), a "+" where the
    // space was, nothing at all, an extra space at the end, and other letter case.
    for (const QString& wrong :
         {QStringLiteral("pa ss&w=rd+A"), QStringLiteral("pa+ss&w=rd+%41"), QString(),
          QStringLiteral("pa ss&w=rd+%41 "), QStringLiteral("PA SS&W=RD+%41")}) {
        EXPECT_FALSE(passwordMatches(wrong, *stored)) << wrong.toStdString();
    }
}

TEST(DevServicePasswordHash, DamagedStoredHashMatchesNothing) {
    std::optional<PasswordHash> stored = makePasswordHash(QStringLiteral("demo4712"), 1000);
    ASSERT_TRUE(stored);
    PasswordHash shortHash = *stored;
    // One byte short: a comparison over only the bytes present would still match, so the length
    // must count too.
    shortHash.hash.chop(1);
    EXPECT_FALSE(passwordMatches(QStringLiteral("demo4712"), shortHash));
    PasswordHash noIterations = *stored;
    // Salt and hash are left intact here, so the count alone must cause the refusal.
    noIterations.iterations = 0;
    EXPECT_FALSE(passwordMatches(QStringLiteral("demo4712"), noIterations));
}

} // namespace
