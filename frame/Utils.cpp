#include "Utils.h"

#include <Clock.h>
#include <UIAlertView.h>

namespace {

int hexDigitValue(QChar character) {
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

// Reads like a hexadecimal scanner: leading white space is skipped, then digits are read up to
// the first character that is not one ("1G" reads as 1). A pair without digits reads as 0.
unsigned scanHex(QStringView pair) {
    qsizetype position = 0;
    while (position < pair.size() && pair[position].isSpace()) {
        ++position;
    }
    unsigned value = 0;
    for (; position < pair.size(); ++position) {
        const int digit = hexDigitValue(pair[position]);
        if (digit < 0) {
            break;
        }
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

float channel(QStringView pair) {
    return static_cast<float>(scanHex(pair)) / 255.0f;
}

} // namespace

UIColor Utils::colorWithHexString(const QString& text) {
    QString digits = text.trimmed().toUpper();
    if (digits.size() < 6) {
        return UIColor::grayColor();
    }
    if (digits.startsWith(QLatin1String("0X"))) {
        digits.remove(0, 2);
    }
    if (digits.size() != 6) {
        return UIColor::grayColor();
    }
    const QStringView view(digits);
    return UIColor::colorWithRed(channel(view.mid(0, 2)), channel(view.mid(2, 2)),
                                 channel(view.mid(4, 2)), 1.0f);
}

void Utils::ShowWarning(const QString& title, const QString& message) {
    const QString time = Clock::now().toLocalTime().toString(QStringLiteral("HH:mm:ss"));
    UIAlertView(title, QStringLiteral("%1 %2").arg(message, time), nullptr, QStringLiteral("OK"))
        .show();
}
