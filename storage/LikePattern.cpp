/*
 * Turns a LIKE pattern into a list of case-folded code points and two wildcard markers, then walks
 * that list against values folded the same way. Patterns and values are decoded by one UTF-8
 * reader, so malformed bytes turn into the same replacement character on both sides. A value is
 * first unfolded into a buffer of code points with a parallel list of character starts; the walk
 * compares code points, and consults the starts where a wildcard must step over a whole character.
 */
#include "LikePattern.h"

#include "CaseFold.h"

namespace {

// Outside Unicode's range, so no folded character can equal them.
constexpr char32_t anyRun = 0x110000;
constexpr char32_t oneChar = 0x110001;
constexpr char32_t replacementChar = 0xFFFD;

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

// Needs `at` before `end`, since the lead byte is taken unchecked. On a failure only that byte is
// consumed, so the bytes after it are read afresh.
char32_t readUtf8(const unsigned char*& at, const unsigned char* end) {
    const unsigned char lead = *at++;
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        smallest = 0x10000;
    } else {
        return replacementChar;
    }
    // Keeps the lead byte's payload bits: for E2 82 AC, length 3 gives the mask 0x0F and 2, and
    // the two continuations make 0x82 and then 0x20AC.
    char32_t codePoint = lead & (0x7F >> length);
    if (end - at < length - 1) {
        return replacementChar;
    }
    for (int index = 0; index < length - 1; ++index) {
        if (!isContinuation(at[index])) {
            return replacementChar;
        }
        codePoint = (codePoint << 6) | (at[index] & 0x3F);
    }
    // Refuses overlong forms (C0 AF would give 0x2F, below 0x80), surrogates and values past
    // Unicode's end, which could otherwise equal a wildcard marker.
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return replacementChar;
    }
    at += length - 1;
    return codePoint;
}

LikePattern::LikePattern(std::string_view pattern, std::optional<char32_t> escape) {
    const unsigned char* at = bytesOf(pattern);
    const unsigned char* end = at + pattern.size();
    _tokens.reserve(pattern.size());
    while (at < end) {
        char32_t c = readUtf8(at, end);
        // Tested before the wildcards, so the character after an escape skips those branches and
        // is folded as a literal, even "%" or "_".
        if (escape && c == *escape) {
            if (at == end) {
                _neverMatches = true;
                return;
            }
            c = readUtf8(at, end);
        } else if (c == U'%') {
            // Runs of "%" match what one does.
            if (_tokens.empty() || _tokens.back() != anyRun) {
                _tokens.push_back(anyRun);
            }
            continue;
        } else if (c == U'_') {
            _tokens.push_back(oneChar);
            continue;
        }
        const FoldedChar folded = foldCase(c);
        _tokens.insert(_tokens.end(), folded.codePoints.begin(),
                       folded.codePoints.begin() + folded.size);
    }
}

// With "ß" folded to two code points, starts 1 and 0, a "_" at position 0 moves to 2.
std::size_t LikePattern::nextCharStart(std::size_t position) const {
    ++position;
    if (!_oneToOne) {
        while (position < _value.size() && !_charStarts[position]) {
            ++position;
        }
    }
    return position;
}

bool LikePattern::matches(std::string_view value) {
    if (_neverMatches) {
        return false;
    }
    _value.clear();
    _charStarts.clear();
    _oneToOne = true;
    const unsigned char* at = bytesOf(value);
    const unsigned char* end = at + value.size();
    while (at < end) {
        if (*at < 0x80) {
            // An ASCII character folds to a single code point, so `_oneToOne` stays as it is.
            _value.push_back(foldCase(*at++).codePoints[0]);
            _charStarts.push_back(1);
            continue;
        }
        const FoldedChar folded = foldCase(readUtf8(at, end));
        for (std::uint8_t index = 0; index < folded.size; ++index) {
            _value.push_back(folded.codePoints[index]);
            _charStarts.push_back(index == 0 ? 1 : 0);
        }
        _oneToOne = _oneToOne && folded.size == 1;
    }

    // Wildcard matching that backtracks only to the last "%": the literals between two "%"
    // advance deterministically, so the earliest place they match is always the best one.
    const std::size_t patternSize = _tokens.size();
    const std::size_t valueSize = _value.size();
    std::size_t p = 0;
    std::size_t v = 0;
    std::optional<std::size_t> lastRun;
    std::size_t lastRunValue = 0;
    while (v < valueSize) {
        if (p < patternSize && _tokens[p] == anyRun) {
            lastRun = p++;
            lastRunValue = v;
        } else if (p < patternSize && _tokens[p] == oneChar) {
            v = nextCharStart(v);
            ++p;
        } else if (p < patternSize && _tokens[p] == _value[v]) {
            ++v;
            ++p;
        } else if (lastRun) {
            // The last "%" takes one more code point and the tokens after it start over: "%ab" on
            // "aab" fails at position 1, restarts there and matches.
            p = *lastRun + 1;
            v = ++lastRunValue;
        } else {
            return false;
        }
    }
    // The value is used up, so a trailing "%" matches nothing, while any other token left over
    // means no match.
    while (p < patternSize && _tokens[p] == anyRun) {
        ++p;
    }
    return p == patternSize;
}
