#include "ReplyJson.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace ReplyJson {

namespace {

// Bodies up to this size share the kept parser (the full station list is about 0.2 MB); a larger
// one gets a parser of its own, so that it cannot pin its buffers for the rest of the run.
constexpr qsizetype keptParserLimit = 4 * 1024 * 1024;

struct KeptParser {
    simdjson::dom::parser parser;
    // The body followed by the padding the parser may read past its end, kept for the same reason.
    std::vector<char> padded;
    bool inUse = false;
};

KeptParser& keptParser() {
    thread_local KeptParser kept;
    return kept;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether an integer literal (digits after an optional minus) fits the reader's 64 bits.
bool fitsSixtyFourBits(std::string_view literal) {
    if (literal.front() == '-') {
        std::int64_t value = 0;
        return std::from_chars(literal.data(), literal.data() + literal.size(), value).ec ==
               std::errc();
    }
    std::uint64_t value = 0;
    return std::from_chars(literal.data(), literal.data() + literal.size(), value).ec ==
           std::errc();
}

// The body with every integer literal wider than 64 bits, outside strings, put in quotes, so
// that the reader takes it as the text it was written as; none when there is no such literal.
std::optional<std::string> quoteWideIntegers(QByteArrayView body) {
    std::string quoted;
    bool changed = false;
    bool inString = false;
    qsizetype index = 0;
    while (index < body.size()) {
        const char c = body[index];
        if (inString) {
            quoted += c;
            if (c == '\\' && index + 1 < body.size()) {
                quoted += body[++index];
            } else if (c == '"') {
                inString = false;
            }
            ++index;
            continue;
        }
        if (c == '"') {
            inString = true;
        }
        if (c != '-' && !isDigit(c)) {
            quoted += c;
            ++index;
            continue;
        }
        qsizetype end = index + 1;
        while (end < body.size() && (isDigit(body[end]) || body[end] == '.' || body[end] == 'e' ||
                                     body[end] == 'E' || body[end] == '+' || body[end] == '-')) {
            ++end;
        }
        const std::string_view literal(body.data() + index, static_cast<size_t>(end - index));
        const bool integer =
            literal.size() > (literal.front() == '-' ? 1u : 0u) &&
            std::all_of(literal.begin() + (literal.front() == '-' ? 1 : 0), literal.end(), isDigit);
        // Only a value is quoted: a number where a key belongs stays the fault it is.
        qsizetype next = end;
        while (next < body.size() && (body[next] == ' ' || body[next] == '\t' ||
                                      body[next] == '\n' || body[next] == '\r')) {
            ++next;
        }
        const bool key = next < body.size() && body[next] == ':';
        if (integer && !key && !fitsSixtyFourBits(literal)) {
            quoted += '"';
            quoted += literal;
            quoted += '"';
            changed = true;
        } else {
            quoted += literal;
        }
        index = end;
    }
    if (!changed) {
        return std::nullopt;
    }
    return quoted;
}

} // namespace

ReplyDocument::ReplyDocument(QByteArrayView body) {
    KeptParser& kept = keptParser();
    _usesKeptParser = !kept.inUse && body.size() <= keptParserLimit;
    simdjson::dom::element root;
    simdjson::error_code code;
    if (_usesKeptParser) {
        kept.inUse = true;
        kept.padded.resize(static_cast<size_t>(body.size()) + simdjson::SIMDJSON_PADDING);
        std::copy(body.begin(), body.end(), kept.padded.begin());
        code = kept.parser.parse(kept.padded.data(), static_cast<size_t>(body.size()), false)
                   .get(root);
    } else {
        _ownParser = std::make_unique<simdjson::dom::parser>();
        code = _ownParser->parse(body.data(), static_cast<size_t>(body.size())).get(root);
    }
    if (code == simdjson::NUMBER_ERROR) {
        // The reader takes integers of 64 bits at most; a wider one is read as its text.
        if (const std::optional<std::string> quoted = quoteWideIntegers(body)) {
            if (!_ownParser) {
                _ownParser = std::make_unique<simdjson::dom::parser>();
            }
            // What fails now is the body's real fault.
            code = _ownParser->parse(*quoted).get(root);
        }
    }
    if (code != simdjson::SUCCESS) {
        _readerError = QString::fromUtf8(simdjson::error_message(code));
    } else if (!root.is_array() && !root.is_object()) {
        _readerError = QStringLiteral("the root value is neither an array nor an object");
    } else {
        _root = root;
    }
}

ReplyDocument::~ReplyDocument() {
    if (_usesKeptParser) {
        keptParser().inUse = false;
    }
}

std::optional<simdjson::dom::element> member(simdjson::dom::element value, std::string_view name) {
    simdjson::dom::object object;
    simdjson::dom::element found;
    if (value.get_object().get(object) != simdjson::SUCCESS ||
        object.at_key(name).get(found) != simdjson::SUCCESS || found.is_null()) {
        return std::nullopt;
    }
    return found;
}

QString text(simdjson::dom::element value) {
    switch (value.type()) {
    case simdjson::dom::element_type::STRING: {
        const std::string_view string = value.get_string().value_unsafe();
        return QString::fromUtf8(string.data(), static_cast<qsizetype>(string.size()));
    }
    case simdjson::dom::element_type::INT64:
        return QString::number(value.get_int64().value_unsafe());
    case simdjson::dom::element_type::UINT64:
        return QString::number(value.get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE: {
        char digits[32];
        const auto written =
            std::to_chars(digits, digits + sizeof digits, value.get_double().value_unsafe());
        return QString::fromLatin1(digits, written.ptr - digits);
    }
    default:
        return {};
    }
}

QString text(const std::optional<simdjson::dom::element>& value) {
    return value ? text(*value) : QString();
}

} // namespace ReplyJson
