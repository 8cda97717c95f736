#pragma once

#include "UIView.h"

#include <QPointer>

#include <functional>
#include <vector>

using UIControlEvents = unsigned int;
enum : UIControlEvents {
    UIControlEventTouchDown = 1u << 0,
    UIControlEventTouchUpInside = 1u << 6,
    UIControlEventValueChanged = 1u << 12,
    UIControlEventEditingDidBegin = 1u << 16,
    UIControlEventEditingChanged = 1u << 17,
    UIControlEventEditingDidEnd = 1u << 18,
    UIControlEventEditingDidEndOnExit = 1u << 19,
};

using UIControlState = unsigned int;
enum : UIControlState {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1u << 0,
    UIControlStateDisabled = 1u << 1,
    UIControlStateSelected = 1u << 2,
};

// A view that sends actions to targets for its control events.
class UIControl : public UIView {
    Q_OBJECT
public:
    using UIView::UIView;

    // An action runs only while its target lives; the sender is this control.
    void addTarget(QObject* target, std::function<void(QObject* sender)> action,
                   UIControlEvents events);
    template <class T, class Receiver>
    void addTarget(T* target, void (Receiver::*action)(QObject*), UIControlEvents events) {
        addTarget(
            target, [target, action](QObject* sender) { (target->*action)(sender); }, events);
    }
    template <class T, class Receiver>
    void addTarget(T* target, void (Receiver::*action)(), UIControlEvents events) {
        addTarget(
            target, [target, action](QObject*) { (target->*action)(); }, events);
    }
    void sendActionsForControlEvents(UIControlEvents events);

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);
    UIControlState state() const;

private:
    struct Target {
        QPointer<QObject> target;
        std::function<void(QObject*)> action;
        UIControlEvents events;
    };
    std::vector<Target> _targets;
    bool _enabled = true;
    bool _highlighted = false;
};
