#include "UIKeyboard.h"

#include <QRectF>

namespace {
CGRect frameUnder(const NSNotification& notification, const QString& key) {
    const QRectF rect = notification.userInfo().value(key).toRectF();
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRectF toQRectF(const CGRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}
} // namespace

CGRect keyboardFrameBegin(const NSNotification& notification) {
    return frameUnder(notification, UIKeyboardFrameBeginUserInfoKey);
}

CGRect keyboardFrameEnd(const NSNotification& notification) {
    return frameUnder(notification, UIKeyboardFrameEndUserInfoKey);
}

QVariantMap keyboardUserInfo(const CGRect& begin, const CGRect& end) {
    return {{UIKeyboardFrameBeginUserInfoKey, toQRectF(begin)},
            {UIKeyboardFrameEndUserInfoKey, toQRectF(end)}};
}
