#include "PriceValue.h"

#include <charconv>
#include <limits>

namespace {

constexpr int mostDigitsThatFit = 9;

// The leading decimal number of a text, 0 when it has none: white space and a sign may come
// first, reading stops at the first character that cannot continue the number.
double leadingNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    double value = 0;
    if (std::from_chars(begin, end, value, std::chars_format::fixed).ec != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

} // namespace

std::int32_t Field2Int(const QString& text) {
    std::int32_t value = 0;
    int digits = 0;
    for (const QChar unit : text) {
        if (unit < u'0' || unit > u'9') {
            continue;
        }
        if (++digits > mostDigitsThatFit) {
            return std::numeric_limits<std::int32_t>::max();
        }
        value = value * 10 + (unit.unicode() - u'0');
    }
    return value;
}

QString discountText(const QString& listPrice, const QString& pumpPrice) {
    if (leadingNumber(listPrice) <= 0) {
        return QString();
    }
    const float list = static_cast<float>(leadingNumber(QString(listPrice).replace(',', '.')));
    const float pump = static_cast<float>(leadingNumber(QString(pumpPrice).replace(',', '.')));
    const float difference = list - pump;
    return QString::asprintf("%05.2f", static_cast<double>(difference)).replace('.', ',');
}
