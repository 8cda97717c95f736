#include "FoldedText.h"

#include "CaseFold.h"
#include "LikePattern.h"

namespace {

void appendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (c >> 18)));
        text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::string foldedText(std::string_view utf8) {
    std::string folded;
    appendFoldedText(folded, utf8);
    return folded;
}

void appendFoldedText(std::string& folded, std::string_view utf8) {
    const auto* at = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = at + utf8.size();
    while (at < end) {
        if (*at < 0x80) {
            folded.push_back(static_cast<char>(foldCase(*at++).codePoints[0]));
            continue;
        }
        const FoldedChar c = foldCase(readUtf8(at, end));
        for (std::uint8_t index = 0; index < c.size; ++index) {
            appendUtf8(folded, c.codePoints[index]);
        }
    }
}
