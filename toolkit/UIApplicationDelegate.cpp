#include "UIApplicationDelegate.h"

#include "UIWindow.h"

UIApplicationDelegate::UIApplicationDelegate() = default;

UIApplicationDelegate::~UIApplicationDelegate() = default;

bool UIApplicationDelegate::didFinishLaunchingWithOptions(UIApplication*, const QVariantMap&) {
    return true;
}

UIWindow* UIApplicationDelegate::window() const {
    return _window.get();
}

void UIApplicationDelegate::setWindow(std::unique_ptr<UIWindow> window) {
    if (_window) {
        UIWindow* previous = _window.release();
        previous->hide();
        previous->deleteLater();
    }
    _window = std::move(window);
}
