#pragma once

#include <QByteArrayView>
#include <QString>

#include <simdjson.h>

#include <memory>
#include <optional>
#include <string_view>

// Reading the price service's JSON replies: one parse per reply, the text rule for the members
// that hold texts, and the walk over a value's elements.
namespace ReplyJson {

// One reply body, parsed whole. Its root is an array or an object; anything else (including a
// bare scalar) is the reader's failure, described for the log.
class ReplyDocument {
public:
    explicit ReplyDocument(QByteArrayView body);
    ~ReplyDocument();
    ReplyDocument(const ReplyDocument&) = delete;
    ReplyDocument& operator=(const ReplyDocument&) = delete;

    const std::optional<simdjson::dom::element>& root() const { return _root; }
    const QString& readerError() const { return _readerError; }

private:
    // The parser's buffers are many times the body; one parser per thread is kept for replies
    // of ordinary size so that they are not allocated and faulted in again for every reply.
    std::unique_ptr<simdjson::dom::parser> _ownParser;
    bool _usesKeptParser = false;
    std::optional<simdjson::dom::element> _root;
    QString _readerError;
};

// A member of an object. Absent when `value` is not an object, lacks the member or holds null.
std::optional<simdjson::dom::element> member(simdjson::dom::element value, std::string_view name);

// A string unchanged, an integer as its decimal text, a fraction as its shortest decimal text
// with a point (11.39); anything else (null, array, object, boolean) is empty text.
QString text(simdjson::dom::element value);
QString text(const std::optional<simdjson::dom::element>& value);

inline QString memberText(simdjson::dom::element value, std::string_view name) {
    return text(member(value, name));
}

// Calls `visit` with every object among the elements of an array (in order) or the member values
// of an object. Elements that are not objects are skipped; any other value yields nothing.
template <typename Visit> void walkObjects(simdjson::dom::element value, Visit&& visit) {
    simdjson::dom::array array;
    simdjson::dom::object object;
    if (value.get_array().get(array) == simdjson::SUCCESS) {
        for (simdjson::dom::element element : array) {
            if (element.is_object()) {
                visit(element);
            }
        }
    } else if (value.get_object().get(object) == simdjson::SUCCESS) {
        for (simdjson::dom::key_value_pair field : object) {
            if (field.value.is_object()) {
                visit(field.value);
            }
        }
    }
}

template <typename Visit>
void walkObjects(const std::optional<simdjson::dom::element>& value, Visit&& visit) {
    if (value) {
        walkObjects(*value, visit);
    }
}

} // namespace ReplyJson
