#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// A LIKE pattern, folded once and matched against many values, comparing by full case folding:
// "%" matches any run of characters, "_" exactly one character (not one byte), and the escape
// character, when there is one, makes the next pattern character literal. Texts are UTF-8; bytes
// that are not valid UTF-8 stand for U+FFFD.
class LikePattern {
public:
    LikePattern(std::string_view pattern, std::optional<char32_t> escape);

    // Whether the whole value matches. Not const: the folded value goes into a buffer that is
    // reused from call to call, so one pattern serves one thread.
    bool matches(std::string_view value);

private:
    std::size_t nextCharStart(std::size_t position) const;

    std::vector<char32_t> _tokens;         // folded literals and the two wildcards
    bool _neverMatches = false;            // the pattern ends in an escape character
    std::vector<char32_t> _value;          // the folded value
    std::vector<std::uint8_t> _charStarts; // whether a folded code point begins a character
    bool _oneToOne = true;                 // every character of the value folded to one code point
};

// Reads one code point from a UTF-8 text and moves `at` past it; an invalid byte reads as U+FFFD
// and is skipped alone.
char32_t readUtf8(const unsigned char*& at, const unsigned char* end);
