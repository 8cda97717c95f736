/*
 * Splits the body while it is still encoded and decodes each piece afterwards. The order matters:
 * an encoded "%26" or "%3D" has to end up as text, not act as a separator. One bad component
 * discards the whole form. Repeated names all stay in the list, and a lookup takes the first.
 */
#include "FormDecoding.h"

#include <QStringDecoder>

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<QString> decodeFormComponent(QByteArrayView component) {
    QByteArray bytes;
    // Decoding never makes the text longer, so one reservation is enough.
    bytes.reserve(component.size());
    for (qsizetype i = 0; i < component.size(); ++i) {
        const char c = component[i];
        if (c == '+') {
            bytes.append(' ');
        } else if (c == '%') {
            // Both digits must lie inside the component: "%41" passes with 2 < 3, while "%4" is
            // refused with 2 >= 2.
            if (i + 2 >= component.size()) {
                return std::nullopt;
            }
            const int high = hexDigit(component[i + 1]);
            const int low = hexDigit(component[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // "%C3" gives 12 * 16 + 3 = 195, only the first byte of a letter such as Æ ("%C3%86").
            // That is why UTF-8 is decoded after all the bytes are collected.
            bytes.append(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            bytes.append(c);
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString does the decoding, so the type must be written out: with auto,
    // hasError would be asked too early. Stateless makes a sequence cut off at the end an error.
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    return text;
}

std::optional<FormFields> decodeForm(QByteArrayView body) {
    FormFields fields;
    qsizetype start = 0;
    // With "<=", an empty body or a trailing "&" takes one more round with an empty pair, which is
    // skipped.
    while (start <= body.size()) {
        qsizetype end = body.indexOf('&', start);
        if (end < 0) {
            end = body.size();
        }
        const QByteArrayView pair = body.sliced(start, end - start);
        start = end + 1;
        if (pair.isEmpty()) {
            continue;
        }
        const qsizetype equals = pair.indexOf('=');
        const QByteArrayView name = equals < 0 ? pair : pair.first(equals);
        const QByteArrayView value = equals < 0 ? QByteArrayView() : pair.sliced(equals + 1);
        std::optional<QString> decodedName = decodeFormComponent(name);
        std::optional<QString> decodedValue = decodeFormComponent(value);
        if (!decodedName || !decodedValue) {
            return std::nullopt;
        }
        fields.append({*decodedName, *decodedValue});
    }
    return fields;
}

std::optional<QString> formValue(const FormFields& fields, QStringView name) {
    for (const auto& [fieldName, value] : fields) {
        if (fieldName == name) {
            return value;
        }
    }
    return std::nullopt;
}
