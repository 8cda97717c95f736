#include "FormEncoding.h"

QByteArray toLossyAscii(const QString& text) {
    QByteArray ascii;
    ascii.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.unicode() < 0x80) {
            ascii.append(static_cast<char>(unit.unicode()));
            continue;
        }
        // A character outside the basic plane is one character, though two code units.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        }
        ascii.append('?');
    }
    return ascii;
}

QByteArray formEncode(const QByteArray& value) {
    // The URL rules (QUrl::toPercentEncoding works on these bytes) keep "~", which the form rules
    // escape, and escape "*", which they keep; the space is kept here so that it can become "+".
    QByteArray encoded = value.toPercentEncoding("* ", "~");
    return encoded.replace(' ', '+');
}

QByteArray signInBody(const QString& username, const QString& password) {
    return "loennr=" + formEncode(toLossyAscii(username)) +
           "&password=" + formEncode(toLossyAscii(password));
}
