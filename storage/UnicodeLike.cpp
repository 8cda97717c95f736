#include "UnicodeLike.h"

#include "LikePattern.h"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The folded pattern kept with the statement between rows, with what it was made from.
struct CachedPattern {
    std::string text;
    std::optional<char32_t> escape;
    LikePattern pattern;
};

void deleteCachedPattern(void* cached) {
    delete static_cast<CachedPattern*>(cached);
}

std::string_view textOf(sqlite3_value* value) {
    const unsigned char* text = sqlite3_value_text(value);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

void unicodeLike(sqlite3_context* context, int argumentCount, sqlite3_value** arguments) {
    // As the built-in: a NULL operand gives NULL.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL ||
        sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        return;
    }
    const std::string_view patternText = textOf(arguments[0]);
    const std::string_view value = textOf(arguments[1]);
    const int longestPattern =
        sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
    if (patternText.size() > static_cast<std::size_t>(longestPattern)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }

    std::optional<char32_t> escape;
    if (argumentCount == 3) {
        if (sqlite3_value_type(arguments[2]) == SQLITE_NULL) {
            return;
        }
        const std::string_view escapeText = textOf(arguments[2]);
        const auto* at = reinterpret_cast<const unsigned char*>(escapeText.data());
        const auto* end = at + escapeText.size();
        if (at != end) {
            escape = readUtf8(at, end);
        }
        if (!escape || at != end) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }

    auto* cached = static_cast<CachedPattern*>(sqlite3_get_auxdata(context, 0));
    if (cached != nullptr && cached->text == patternText && cached->escape == escape) {
        sqlite3_result_int(context, cached->pattern.matches(value) ? 1 : 0);
        return;
    }
    auto fresh = std::make_unique<CachedPattern>(
        CachedPattern{std::string(patternText), escape, LikePattern(patternText, escape)});
    sqlite3_result_int(context, fresh->pattern.matches(value) ? 1 : 0);
    // SQLite keeps it for the following rows of this query, or frees it at once.
    sqlite3_set_auxdata(context, 0, fresh.release(), deleteCachedPattern);
}

} // namespace

bool registerUnicodeLike(sqlite3* connection) {
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const int withoutEscape = sqlite3_create_function_v2(connection, "like", 2, flags, nullptr,
                                                         unicodeLike, nullptr, nullptr, nullptr);
    const int withEscape = sqlite3_create_function_v2(connection, "like", 3, flags, nullptr,
                                                      unicodeLike, nullptr, nullptr, nullptr);
    return withoutEscape == SQLITE_OK && withEscape == SQLITE_OK;
}
