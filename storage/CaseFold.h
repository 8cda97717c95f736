#pragma once

#include <array>
#include <cstdint>

// One code point after full case folding: at most three code points ("ß" folds to "ss").
struct FoldedChar {
    std::array<char32_t, 3> codePoints{};
    std::uint8_t size = 0;
};

// Full case folding of one code point, taken as lower(upper(c)) so that the full mappings apply:
// "ß" and "SS" both fold to "ss", "Ø" and "ø" to "ø". Folds outside ASCII are computed once per
// block of code points and kept for the life of the process; safe to call from any thread.
FoldedChar foldNonAscii(char32_t c);

inline FoldedChar foldCase(char32_t c) {
    if (c < 0x80) {
        const char32_t lower = (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
        return FoldedChar{{lower, 0, 0}, 1};
    }
    return foldNonAscii(c);
}
