#include "ReplyJson.h"

#include <algorithm>
#include <charconv>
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
