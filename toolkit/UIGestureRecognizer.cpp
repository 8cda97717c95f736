#include "UIGestureRecognizer.h"

#include "Clock.h"
#include "UIView.h"
#include "UIWindow.h"

#include <cmath>

UIGestureRecognizer::UIGestureRecognizer(QObject* target,
                                         std::function<void(QObject* sender)> action) {
    addTarget(target, std::move(action));
}

UIGestureRecognizer::~UIGestureRecognizer() = default;

void UIGestureRecognizer::addTarget(QObject* target, std::function<void(QObject* sender)> action) {
    if (action) {
        _targets.push_back({target, std::move(action)});
    }
}

UIView* UIGestureRecognizer::view() const {
    return _view;
}

void UIGestureRecognizer::attach(UIView* view) {
    _view = view;
    setParent(view);
    _state = UIGestureRecognizerStatePossible;
}

void UIGestureRecognizer::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        _state = UIGestureRecognizerStatePossible;
    }
}

CGPoint UIGestureRecognizer::locationInView(const UIView* view) const {
    const QWidget* window = UIWindow::of(_view);
    if (!view || !window) {
        return _location;
    }
    const QPointF local = view->mapFrom(window, QPointF(_location.x, _location.y));
    return {local.x(), local.y()};
}

void UIGestureRecognizer::touchBegan(const UITouch& touch) {
    _state = UIGestureRecognizerStatePossible;
    _location = touch.locationInWindow();
}

void UIGestureRecognizer::touchMoved(const UITouch& touch) {
    _location = touch.locationInWindow();
}

void UIGestureRecognizer::touchEnded(const UITouch& touch) {
    _location = touch.locationInWindow();
}

void UIGestureRecognizer::touchCancelled(const UITouch& touch) {
    _location = touch.locationInWindow();
    if (_state == UIGestureRecognizerStatePossible) {
        _state = UIGestureRecognizerStateFailed;
    } else if (_state != UIGestureRecognizerStateFailed) {
        setState(UIGestureRecognizerStateCancelled);
    }
}

void UIGestureRecognizer::setState(UIGestureRecognizerState state) {
    _state = state;
    if (state == UIGestureRecognizerStatePossible || state == UIGestureRecognizerStateFailed) {
        return;
    }
    if (_holdActions) {
        _actionsHeld = true;
        return;
    }
    sendActions();
}

void UIGestureRecognizer::releaseHeldActions() {
    _holdActions = false;
    if (std::exchange(_actionsHeld, false)) {
        sendActions();
    }
}

void UIGestureRecognizer::sendActions() {
    // An action may release the view and with it this recogniser: work on a copy, guard it.
    const std::vector<Target> targets = _targets;
    QPointer<UIGestureRecognizer> self(this);
    for (const Target& entry : targets) {
        if (!self) {
            return;
        }
        if (entry.target) {
            entry.action(this);
        }
    }
}

void UITapGestureRecognizer::touchBegan(const UITouch& touch) {
    UIGestureRecognizer::touchBegan(touch);
    _start = touch.locationInWindow();
    _startMs = Clock::now().toMSecsSinceEpoch();
}

void UITapGestureRecognizer::touchMoved(const UITouch& touch) {
    UIGestureRecognizer::touchMoved(touch);
    const CGPoint at = touch.locationInWindow();
    if (std::hypot(at.x - _start.x, at.y - _start.y) > allowableMovement) {
        setState(UIGestureRecognizerStateFailed);
    }
}

void UITapGestureRecognizer::touchEnded(const UITouch& touch) {
    const bool failed = state() == UIGestureRecognizerStateFailed;
    UIGestureRecognizer::touchEnded(touch);
    const CGPoint at = touch.locationInWindow();
    const double held = static_cast<double>(Clock::now().toMSecsSinceEpoch() - _startMs) / 1000;
    if (!failed && std::hypot(at.x - _start.x, at.y - _start.y) <= allowableMovement &&
        held <= maximumDuration) {
        setState(UIGestureRecognizerStateRecognized);
    } else {
        setState(UIGestureRecognizerStateFailed);
    }
}
