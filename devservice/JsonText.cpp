#include "JsonText.h"

#include <QChar>

namespace {

// The most bytes one UTF-16 unit can take: a \uxxxx escape.
constexpr qsizetype longestUnit = 6;

char hexDigit(unsigned value) {
    return "0123456789abcdef"[value & 0xf];
}

char* writeEscape(char* out, char16_t unit) {
    *out++ = '\\';
    *out++ = 'u';
    *out++ = hexDigit(static_cast<unsigned>(unit) >> 12);
    *out++ = hexDigit(static_cast<unsigned>(unit) >> 8);
    *out++ = hexDigit(static_cast<unsigned>(unit) >> 4);
    *out++ = hexDigit(unit);
    return out;
}

char* writeAscii(char* out, char16_t unit) {
    char shortEscape = 0;
    switch (unit) {
    case u'"':
        shortEscape = '"';
        break;
    case u'\\':
        shortEscape = '\\';
        break;
    case u'\b':
        shortEscape = 'b';
        break;
    case u'\f':
        shortEscape = 'f';
        break;
    case u'\n':
        shortEscape = 'n';
        break;
    case u'\r':
        shortEscape = 'r';
        break;
    case u'\t':
        shortEscape = 't';
        break;
    default:
        if (unit < 0x20) {
            return writeEscape(out, unit);
        }
        *out++ = static_cast<char>(unit);
        return out;
    }
    *out++ = '\\';
    *out++ = shortEscape;
    return out;
}

char* writeUtf8(char* out, char32_t point) {
    if (point < 0x800) {
        *out++ = static_cast<char>(0xc0 | (point >> 6));
    } else if (point < 0x10000) {
        *out++ = static_cast<char>(0xe0 | (point >> 12));
        *out++ = static_cast<char>(0x80 | ((point >> 6) & 0x3f));
    } else {
        *out++ = static_cast<char>(0xf0 | (point >> 18));
        *out++ = static_cast<char>(0x80 | ((point >> 12) & 0x3f));
        *out++ = static_cast<char>(0x80 | ((point >> 6) & 0x3f));
    }
    *out++ = static_cast<char>(0x80 | (point & 0x3f));
    return out;
}

} // namespace

void appendJsonText(QByteArray& json, QStringView text) {
    // Room for the worst case first, so the loop writes through a pointer; the rest is cut off.
    const qsizetype start = json.size();
    json.resize(start + text.size() * longestUnit + 2);
    char* const begin = json.data() + start;
    char* out = begin;
    *out++ = '"';
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    while (unit != end) {
        const char16_t current = *unit++;
        if (current < 0x80) {
            out = writeAscii(out, current);
        } else if (!QChar::isSurrogate(current)) {
            out = writeUtf8(out, current);
        } else if (QChar::isHighSurrogate(current) && unit != end && QChar::isLowSurrogate(*unit)) {
            out = writeUtf8(out, QChar::surrogateToUcs4(current, *unit++));
        } else {
            out = writeEscape(out, current);
        }
    }
    *out++ = '"';
    json.resize(start + (out - begin));
}
