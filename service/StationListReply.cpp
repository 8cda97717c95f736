#include "StationListReply.h"

#include "PackedStationList.h"
#include "ReplyJson.h"
#include "StationListRule.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

namespace ondemand = simdjson::ondemand;
using simdjson::error_code;
using simdjson::SUCCESS;

// The nesting the whole-document reader of the other replies allows, and fails a deeper body
// by: an empty array or object may lie at this depth, one with contents only above it.
constexpr int maximumDepth = static_cast<int>(simdjson::DEFAULT_MAX_DEPTH);

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An integer literal wider than 64 bits, which the reader refuses as a number: it is taken as
// the text it was written as.
bool isWideInteger(std::string_view literal) {
    const bool negative = !literal.empty() && literal.front() == '-';
    const std::string_view digits = literal.substr(negative ? 1 : 0);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) {
        return false;
    }
    const char* const end = literal.data() + literal.size();
    if (negative) {
        std::int64_t value = 0;
        return std::from_chars(literal.data(), end, value).ec == std::errc::result_out_of_range;
    }
    std::uint64_t value = 0;
    return std::from_chars(literal.data(), end, value).ec == std::errc::result_out_of_range;
}

// A scalar's token runs to the next structural character, the white space before it included.
std::string_view withoutTrailingSpace(std::string_view token) {
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' ||
                              token.back() == '\r')) {
        token.remove_suffix(1);
    }
    return token;
}

// One text read by the text rule: a view of the reader's string, of the body, or of the
// number's own digits.
struct FieldText {
    std::string_view text;
    char digits[32];

    void setInteger(const ondemand::number& number) {
        char* const end = digits + sizeof digits;
        const std::to_chars_result written =
            number.get_number_type() == ondemand::number_type::unsigned_integer
                ? std::to_chars(digits, end, number.get_uint64())
                : std::to_chars(digits, end, number.get_int64());
        text = std::string_view(digits, static_cast<std::size_t>(written.ptr - digits));
    }
};

// A number other than an integer of 64 bits, read alone by the whole-document reader of the
// other replies: the number reader of this one differs from it on fractions of many digits and
// long exponents, and only that one says what such a number is.
error_code readRareNumber(std::string_view literal, FieldText* field) {
    thread_local simdjson::dom::parser parser;
    std::string wrapped;
    wrapped.reserve(literal.size() + 2);
    wrapped.append(1, '[').append(literal).append(1, ']');
    simdjson::dom::element array;
    error_code code = parser.parse(wrapped).get(array);
    if (code == simdjson::NUMBER_ERROR && isWideInteger(literal)) {
        if (field) {
            field->text = literal;
        }
        return SUCCESS;
    }
    simdjson::dom::element number;
    if (!code) {
        code = array.at(0).get(number);
    }
    if (code) {
        return code;
    }
    if (field) {
        char* const end = field->digits + sizeof field->digits;
        std::to_chars_result written{};
        switch (number.type()) {
        case simdjson::dom::element_type::INT64:
            written = std::to_chars(field->digits, end, number.get_int64().value_unsafe());
            break;
        case simdjson::dom::element_type::UINT64:
            written = std::to_chars(field->digits, end, number.get_uint64().value_unsafe());
            break;
        case simdjson::dom::element_type::DOUBLE:
            written = std::to_chars(field->digits, end, number.get_double().value_unsafe());
            break;
        default:
            // Whatever else the token is, it is no number.
            return simdjson::NUMBER_ERROR;
        }
        field->text =
            std::string_view(field->digits, static_cast<std::size_t>(written.ptr - field->digits));
    }
    return SUCCESS;
}

error_code readNumber(ondemand::value& value, FieldText* field) {
    // The common case first: a 64-bit signed integer, read as the number reader below would.
    std::int64_t integer = 0;
    if (value.get_int64().get(integer) == SUCCESS) {
        if (field) {
            char* const end = field->digits + sizeof field->digits;
            const std::to_chars_result written = std::to_chars(field->digits, end, integer);
            field->text = std::string_view(field->digits,
                                           static_cast<std::size_t>(written.ptr - field->digits));
        }
        return SUCCESS;
    }
    const std::string_view literal = withoutTrailingSpace(value.raw_json_token());
    ondemand::number number;
    if (value.get_number().get(number) == SUCCESS &&
        number.get_number_type() != ondemand::number_type::floating_point_number) {
        if (field) {
            field->setInteger(number);
        }
        return SUCCESS;
    }
    return readRareNumber(literal, field);
}

// The member an object's iteration stands at, with its unescaped key.
error_code openMember(simdjson::simdjson_result<ondemand::field> result, ondemand::field& member,
                      std::string_view& key) {
    if (const error_code code = std::move(result).get(member)) {
        return code;
    }
    // The reader has found the key's closing quote already, so the scan ends there at the latest.
    const char* const start = member.key().raw();
    const char* end = start;
    while (*end != '"' && *end != '\\') {
        ++end;
    }
    if (*end == '"') {
        key = std::string_view(start, static_cast<std::size_t>(end - start));
        return SUCCESS;
    }
    return member.unescaped_key().get(key);
}

// Which of `keys` the key of the member an object's iteration stands at is: N for none of
// them. A key written without escapes is compared where it lies; any other is unescaped,
// which checks its escapes as every key is checked, and compared as it reads.
template <std::size_t N>
error_code matchMember(ondemand::field& member, const std::string_view (&keys)[N],
                       std::size_t& index) {
    const ondemand::raw_json_string raw = member.key();
    for (index = 0; index < N; ++index) {
        // The keys read begin with different letters: most keys are told apart by their first.
        if (*raw.raw() == keys[index].front() && raw.unsafe_is_equal(keys[index])) {
            return SUCCESS;
        }
    }
    std::string_view key;
    if (const error_code code = member.unescaped_key().get(key)) {
        return code;
    }
    index = static_cast<std::size_t>(std::find(std::begin(keys), std::end(keys), key) -
                                     std::begin(keys));
    return SUCCESS;
}

error_code checkValue(ondemand::value value, int depth);

// `depth` is the object's own, counted from 1 at the root.
error_code checkObject(ondemand::object object, int depth) {
    for (auto field : object) {
        if (depth >= maximumDepth) {
            return simdjson::DEPTH_ERROR;
        }
        ondemand::field member;
        std::string_view key;
        if (const error_code code = openMember(std::move(field), member, key)) {
            return code;
        }
        if (const error_code code = checkValue(member.value(), depth)) {
            return code;
        }
    }
    return SUCCESS;
}

// A string read by the text rule. One without escapes is taken where it lies in the body, which
// the reader has already checked (its UTF-8, no control characters); only one with escapes is
// copied unescaped into the reader's buffer.
error_code readString(ondemand::value& value, FieldText& field) {
    const std::string_view token = withoutTrailingSpace(value.raw_json_token());
    if (token.size() < 2 || token.back() != '"' || token.find('\\') != std::string_view::npos) {
        return value.get_string().get(field.text);
    }
    ondemand::raw_json_string raw;
    if (const error_code code = value.get_raw_json_string().get(raw)) {
        return code;
    }
    field.text = token.substr(1, token.size() - 2);
    return SUCCESS;
}

// Reads `value` by the text rule into `field` (when given), and checks every byte of it as the
// whole-document reader would, containers included: a body is usable only when all of it is
// JSON. `depth` is the number of containers around the value.
error_code readText(ondemand::value value, int depth, FieldText* field) {
    ondemand::json_type type;
    if (const error_code code = value.type().get(type)) {
        return code;
    }
    switch (type) {
    case ondemand::json_type::string: {
        FieldText unread;
        return readString(value, field ? *field : unread);
    }
    case ondemand::json_type::number:
        return readNumber(value, field);
    case ondemand::json_type::boolean: {
        // Named as the whole-document reader names a broken atom.
        const bool startsTrue = value.raw_json_token().front() == 't';
        bool flag = false;
        if (value.get_bool().get(flag) != SUCCESS) {
            return startsTrue ? simdjson::T_ATOM_ERROR : simdjson::F_ATOM_ERROR;
        }
        return SUCCESS;
    }
    case ondemand::json_type::null: {
        bool null = false;
        return value.is_null().get(null) == SUCCESS && null ? SUCCESS : simdjson::N_ATOM_ERROR;
    }
    case ondemand::json_type::object: {
        ondemand::object object;
        if (const error_code code = value.get_object().get(object)) {
            return code;
        }
        return checkObject(object, depth + 1);
    }
    case ondemand::json_type::array: {
        ondemand::array array;
        if (const error_code code = value.get_array().get(array)) {
            return code;
        }
        for (auto element : array) {
            if (depth + 1 >= maximumDepth) {
                return simdjson::DEPTH_ERROR;
            }
            ondemand::value inner;
            if (const error_code code = element.get(inner)) {
                return code;
            }
            if (const error_code code = checkValue(inner, depth + 1)) {
                return code;
            }
        }
        return SUCCESS;
    }
    }
    return simdjson::TAPE_ERROR;
}

error_code checkValue(ondemand::value value, int depth) {
    return readText(value, depth, nullptr);
}

bool isNull(ondemand::value& value) {
    ondemand::json_type type;
    return value.type().get(type) == SUCCESS && type == ondemand::json_type::null;
}

// The "ssinfo" object's four texts, in the order of PackedStationList::Texts; a member given
// twice counts by its first value, and a null or absent one is empty text. A value that is no
// text makes the entry no station: `bad` says why. The views last until the next list is read.
error_code readStation(ondemand::object info, FieldText (&fields)[4], const char*& bad) {
    bool seen[4] = {false, false, false, false};
    for (FieldText& field : fields) {
        field.text = {};
    }
    for (auto member : info) {
        // Used where they lie: the members and values are not copied.
        if (const error_code code = member.error()) {
            return code;
        }
        ondemand::field& field = member.value_unsafe();
        std::size_t index = 0;
        if (const error_code code = matchMember(field, StationListRule::fields, index)) {
            return code;
        }
        bool wanted = index < std::size(StationListRule::fields) && !seen[index];
        ondemand::value& value = field.value();
        if (wanted) {
            seen[index] = true;
            ondemand::json_type type;
            if (const error_code code = value.type().get(type)) {
                return code;
            }
            if (type == ondemand::json_type::string) {
                if (const error_code code = readString(value, fields[index])) {
                    return code;
                }
                continue;
            }
            if (type == ondemand::json_type::number) {
                if (const error_code code = readNumber(value, &fields[index])) {
                    return code;
                }
                continue;
            }
            if (type != ondemand::json_type::null) {
                if (!bad) {
                    bad = StationListRule::wrongType[index];
                }
                wanted = false;
            }
        }
        if (const error_code code = readText(value, 3, wanted ? &fields[index] : nullptr)) {
            return code;
        }
    }
    return SUCCESS;
}

constexpr std::string_view infoKey[] = {"ssinfo"};

// One root element, which must be a station: an object whose first "ssinfo" is an object of
// texts. Otherwise `bad` says why, and the element is only checked as JSON.
template <typename Take> error_code readEntry(ondemand::value entry, const char*& bad, Take& take) {
    ondemand::json_type type;
    if (const error_code code = entry.type().get(type)) {
        return code;
    }
    if (type != ondemand::json_type::object) {
        bad = StationListRule::notAnObject;
        return checkValue(entry, 1);
    }
    ondemand::object object;
    if (const error_code code = entry.get_object().get(object)) {
        return code;
    }
    bool infoSeen = false;
    for (auto field : object) {
        if (const error_code code = field.error()) {
            return code;
        }
        ondemand::field& member = field.value_unsafe();
        std::size_t index = 0;
        if (const error_code code = matchMember(member, infoKey, index)) {
            return code;
        }
        ondemand::value& value = member.value();
        if (infoSeen || index != 0) {
            if (const error_code code = checkValue(value, 2)) {
                return code;
            }
            continue;
        }
        infoSeen = true;
        ondemand::object info;
        if (isNull(value) || value.get_object().get(info) != SUCCESS) {
            bad = StationListRule::infoNotAnObject;
            if (const error_code code = checkValue(value, 2)) {
                return code;
            }
            continue;
        }
        FieldText fields[4];
        if (const error_code code = readStation(info, fields, bad)) {
            return code;
        }
        if (!bad) {
            take(PackedStationList::Texts{fields[0].text, fields[1].text, fields[2].text,
                                          fields[3].text});
        }
    }
    if (!infoSeen) {
        bad = StationListRule::noInfo;
    }
    return SUCCESS;
}

// The reader's failure for the log, in the words of the reader of the other replies: a body that
// ends early or goes on after its root is of improper structure there.
QString complaint(error_code code) {
    if (code == simdjson::INCOMPLETE_ARRAY_OR_OBJECT || code == simdjson::TRAILING_CONTENT) {
        code = simdjson::TAPE_ERROR;
    }
    return QString::fromUtf8(simdjson::error_message(code));
}

// A root that is no array: checked whole, so that only a body that is JSON goes without the
// reader's complaint. A bare value, never a list, is left to the reader of the other replies.
void checkOtherRoot(ondemand::document& document, ondemand::json_type type, QByteArrayView body,
                    QString& readerError) {
    if (type != ondemand::json_type::object) {
        readerError = ReplyJson::ReplyDocument(body).readerError();
        return;
    }
    ondemand::object object;
    error_code code = document.get_object().get(object);
    if (!code) {
        code = checkObject(object, 1);
    }
    if (!code && document.current_location().error() != simdjson::OUT_OF_BOUNDS) {
        code = simdjson::TRAILING_CONTENT;
    }
    if (code) {
        readerError = complaint(code);
    }
}

// The reader keeps a place for each level it enters; the checks here stop one level past the
// limit.
ondemand::parser* allocated(ondemand::parser& parser, std::size_t capacity) {
    return parser.allocate(capacity, maximumDepth + 2) == SUCCESS ? &parser : nullptr;
}

ondemand::parser& keptParser() {
    thread_local ondemand::parser kept;
    return kept;
}

// The parser for a body of `size` bytes: one per thread, so that its buffers are not taken from
// memory afresh for every list a thread reads (it keeps about one and a half times the largest
// list it has read, at most the reply cap's). The refresh lets it go once its list is stored
// (releaseStationListParser); none when its buffers cannot be had.
ondemand::parser* parserFor(std::size_t size) {
    ondemand::parser& kept = keptParser();
    // Grown, never shrunk, to the largest list so far.
    return kept.capacity() >= size && kept.max_depth() == static_cast<std::size_t>(maximumDepth) + 2
               ? &kept
               : allocated(kept, size);
}

// Reads the list, handing each station's texts to `take` in reply order, and leaves the outcome
// in `usable`, `readerError` and `badEntry`. `data` has `capacity` bytes readable from its start.
template <typename Take>
void readStations(const char* data, std::size_t size, std::size_t capacity, bool& usable,
                  QString& readerError, QString& badEntry, Take&& take) {
    ondemand::parser* const parser = parserFor(size);
    if (parser == nullptr) {
        readerError = complaint(simdjson::MEMALLOC);
        usable = false;
        return;
    }
    simdjson::padded_string copy;
    if (capacity < size + simdjson::SIMDJSON_PADDING) {
        copy = simdjson::padded_string(data, size);
        data = copy.data();
        capacity = size + simdjson::SIMDJSON_PADDING;
    }
    usable = false;
    const auto fail = [&readerError](error_code code) { readerError = complaint(code); };
    ondemand::document document;
    if (const error_code code = parser->iterate(data, size, capacity).get(document)) {
        fail(code);
        return;
    }
    ondemand::json_type type;
    if (const error_code code = document.type().get(type)) {
        fail(code);
        return;
    }
    if (type != ondemand::json_type::array) {
        checkOtherRoot(document, type, QByteArrayView(data, static_cast<qsizetype>(size)),
                       readerError);
        return;
    }
    ondemand::array entries;
    if (const error_code code = document.get_array().get(entries)) {
        fail(code);
        return;
    }
    // After the first entry that is no station nothing more is taken, but the rest of the
    // body is still checked, so that a body that is not JSON says so.
    std::size_t index = 0;
    std::optional<std::pair<std::size_t, const char*>> firstBad;
    const auto ignore = [](const PackedStationList::Texts&) {};
    for (auto element : entries) {
        ondemand::value entry;
        const char* bad = nullptr;
        error_code code = element.get(entry);
        if (!code) {
            code = firstBad ? readEntry(entry, bad, ignore) : readEntry(entry, bad, take);
        }
        if (code) {
            fail(code);
            return;
        }
        if (bad && !firstBad) {
            firstBad.emplace(index, bad);
        }
        ++index;
    }
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) {
        fail(simdjson::TRAILING_CONTENT);
        return;
    }
    // An empty array empties the stored list, as the service means it to. A list with an entry
    // that is no station is not the service's: stored, it would replace the good list by junk.
    if (firstBad) {
        badEntry = StationListRule::describe(firstBad->first, firstBad->second);
        return;
    }
    usable = true;
}

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

StationListReply decodeStationList(QByteArrayView body) {
    StationListReply reply;
    readStations(body.data(), static_cast<std::size_t>(body.size()), 0, reply.usable,
                 reply.readerError, reply.badEntry,
                 [&reply](const PackedStationList::Texts& texts) {
                     auto station = std::make_shared<StationListStructure>();
                     station->setShortID(text(texts[0]));
                     station->setStreetName(text(texts[1]));
                     station->setCityName(text(texts[2]));
                     station->setSegment(text(texts[3]));
                     reply.stations.push_back(std::move(station));
                 });
    if (!reply.usable) {
        reply.stations.clear();
    }
    reply.stationCount = reply.stations.size();
    return reply;
}

PackedStationListReply decodePackedStationList(QByteArray body) {
    PackedStationListReply reply;
    if (body.data_ptr().freeSpaceAtEnd() < static_cast<qsizetype>(simdjson::SIMDJSON_PADDING)) {
        // Before the reader takes any memory, so that the body is never there twice while it
        // reads.
        reserveForReading(body, body.size());
    }
    // The texts are never longer than the body; the room is taken only as far as they fill it.
    reply.stations.reserveTexts(static_cast<std::size_t>(body.size()));
    // Shared, never detached: only the room after the bytes is asked for.
    const auto room = static_cast<std::size_t>(body.data_ptr().freeSpaceAtEnd());
    readStations(body.constData(), static_cast<std::size_t>(body.size()),
                 static_cast<std::size_t>(body.size()) + room, reply.usable, reply.readerError,
                 reply.badEntry,
                 [&reply](const PackedStationList::Texts& texts) { reply.stations.append(texts); });
    if (!reply.usable) {
        reply.stations = PackedStationList();
    }
    return reply;
}

void releaseStationListParser() {
    keptParser() = ondemand::parser();
}

void reserveForReading(QByteArray& body, qsizetype size) {
    body.reserve(size + static_cast<qsizetype>(simdjson::SIMDJSON_PADDING));
}
