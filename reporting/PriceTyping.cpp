#include "PriceTyping.h"

#include "PriceValue.h"

#include <cstdint>

namespace {

constexpr std::int64_t digitsShown = 10000;

} // namespace

std::optional<QString> priceTextAfterKey(const QString& current, const QString& replacement) {
    std::int64_t value = Field2Int(current);
    if (replacement.isEmpty()) {
        value /= 10;
    } else {
        const QChar key = replacement.front();
        if (key < u'0' || key > u'9') {
            return std::nullopt;
        }
        value = (value * 10 + (key.unicode() - u'0')) % digitsShown;
    }
    return QString::asprintf("%02d,%02d", static_cast<int>(value / 100),
                             static_cast<int>(value % 100));
}
