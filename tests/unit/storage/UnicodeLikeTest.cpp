#include <UnicodeLike.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The registered function as SQL sees it, on a database in memory.
class UnicodeLikeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &_db), SQLITE_OK);
        ASSERT_TRUE(registerUnicodeLike(_db));
    }
    void TearDown() override { sqlite3_close(_db); }

    // The single value of `sql`: "1", "0", "NULL" or "error: <message>".
    std::string evaluate(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            return std::string("error: ") + sqlite3_errmsg(_db);
        }
        std::string result;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "NULL";
        } else {
            result = std::string("error: ") + sqlite3_errmsg(_db);
        }
        sqlite3_finalize(statement);
        return result;
    }

    sqlite3* _db = nullptr;
};

TEST_F(UnicodeLikeTest, LikeOperatorFoldsDanishLetters) {
    EXPECT_EQ(evaluate("SELECT 'K\xC3\xB8"
                       "benhavn' LIKE '%K\xC3\x98"
                       "BENHAVN%'"),
              "1");
    EXPECT_EQ(evaluate("SELECT '\xC3\x85rhus' LIKE '\xC3\xA5RHUS'"), "1");
    EXPECT_EQ(evaluate("SELECT 'Odense' LIKE '%\xC3\x98%'"), "0");
}

TEST_F(UnicodeLikeTest, EscapeClauseUsesTheThreeArgumentForm) {
    EXPECT_EQ(evaluate("SELECT '10%' LIKE '10!%' ESCAPE '!'"), "1");
    EXPECT_EQ(evaluate("SELECT '100' LIKE '10!%' ESCAPE '!'"), "0");
    EXPECT_EQ(evaluate("SELECT 'a' LIKE 'a' ESCAPE '\xC3\xB8'"), "1");
}

TEST_F(UnicodeLikeTest, BadOperandsAnswerAsTheBuiltInDoes) {
    EXPECT_EQ(evaluate("SELECT NULL LIKE 'a'"), "NULL");
    EXPECT_EQ(evaluate("SELECT 'a' LIKE NULL"), "NULL");
    EXPECT_EQ(evaluate("SELECT 'a' LIKE 'a' ESCAPE NULL"), "NULL");
    EXPECT_EQ(evaluate("SELECT 'a' LIKE 'a' ESCAPE 'xy'"),
              "error: ESCAPE expression must be a single character");
    EXPECT_EQ(evaluate("SELECT 'a' LIKE 'a' ESCAPE ''"),
              "error: ESCAPE expression must be a single character");
    EXPECT_EQ(evaluate("SELECT 12 LIKE '1_'"), "1");
}

TEST_F(UnicodeLikeTest, OverlongPatternIsRefused) {
    sqlite3_limit(_db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 4);
    EXPECT_EQ(evaluate("SELECT 'abcde' LIKE 'abcde'"), "error: LIKE or GLOB pattern too complex");
}

TEST_F(UnicodeLikeTest, PatternBoundOnceServesEveryRowAndARebindTakesEffect) {
    ASSERT_EQ(sqlite3_exec(_db,
                           "CREATE TABLE t(v TEXT); INSERT INTO t VALUES('K\xC3\xB8"
                           "ge'), "
                           "('Odense'), ('N\xC3\xA6stved'), ('HILLER\xC3\x98"
                           "D');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(_db, "SELECT count(*) FROM t WHERE v LIKE (?)", -1, &statement, nullptr),
        SQLITE_OK);
    auto count = [&](const char* pattern) {
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, pattern, -1, SQLITE_STATIC);
        return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    };
    EXPECT_EQ(count("%\xC3\x98%"), 2);
    EXPECT_EQ(count("%\xC3\x86%"), 1);
    EXPECT_EQ(count("%E%"), 4);
    sqlite3_finalize(statement);
}

} // namespace
