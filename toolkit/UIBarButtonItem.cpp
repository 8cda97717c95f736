#include "UIBarButtonItem.h"

UIBarButtonItem::UIBarButtonItem(const QString& title, UIBarButtonItemStyle style)
    : _title(title), _style(style) {}

UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem) : _flexible(true) {}

void UIBarButtonItem::setAction(QObject* target, std::function<void(QObject* sender)> action) {
    _target = target;
    _action = std::move(action);
}

void UIBarButtonItem::setTitle(const QString& title) {
    _title = title;
    emit changed();
}

void UIBarButtonItem::setEnabled(bool enabled) {
    _enabled = enabled;
    emit changed();
}

void UIBarButtonItem::trigger() {
    if (_enabled && _target && _action) {
        _action(this);
    }
}
