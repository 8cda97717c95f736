#include "UIControl.h"

void UIControl::addTarget(QObject* target, std::function<void(QObject* sender)> action,
                          UIControlEvents events) {
    _targets.push_back({target, std::move(action), events});
}

void UIControl::sendActionsForControlEvents(UIControlEvents events) {
    // An action may add targets or release this control: work on a copy, guard the control.
    const std::vector<Target> targets = _targets;
    QPointer<UIControl> self(this);
    for (const Target& entry : targets) {
        if (!self) {
            return;
        }
        if ((entry.events & events) && entry.target) {
            entry.action(this);
        }
    }
}

void UIControl::setEnabled(bool enabled) {
    _enabled = enabled;
    update();
}

void UIControl::setHighlighted(bool highlighted) {
    _highlighted = highlighted;
    update();
}

UIControlState UIControl::state() const {
    UIControlState state = UIControlStateNormal;
    if (_highlighted) {
        state |= UIControlStateHighlighted;
    }
    if (!_enabled) {
        state |= UIControlStateDisabled;
    }
    return state;
}
