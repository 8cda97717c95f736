#include "UIEvent.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTouchEvent>

namespace {
UITouchPhase phaseOf(QEventPoint::State state) {
    switch (state) {
    case QEventPoint::Pressed:
        return UITouchPhaseBegan;
    case QEventPoint::Updated:
        return UITouchPhaseMoved;
    case QEventPoint::Released:
        return UITouchPhaseEnded;
    case QEventPoint::Stationary:
    case QEventPoint::Unknown:
        break;
    }
    return UITouchPhaseStationary;
}

CGPoint locationOf(const QEventPoint& point) {
    return {point.position().x(), point.position().y()};
}
} // namespace

UIEvent::UIEvent(QObject* receiver, QEvent* event, CGPoint origin)
    : _receiver(receiver), _event(event), _touches(touchesOf(event)) {
    if (origin.x != 0 || origin.y != 0) {
        for (UITouch& touch : _touches) {
            const CGPoint at = touch.locationInWindow();
            touch = UITouch(touch.phase(), {at.x - origin.x, at.y - origin.y});
        }
    }
}

std::optional<UITouch> UIEvent::anyObject() const {
    if (_touches.isEmpty()) {
        return std::nullopt;
    }
    return _touches.first();
}

bool UIEvent::isInputEvent(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

QList<UITouch> UIEvent::touchesOf(const QEvent* event) {
    QList<UITouch> touches;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // A mouse event made from a touch repeats that touch, which has already been seen.
        if (mouse->source() == Qt::MouseEventSynthesizedByQt ||
            mouse->source() == Qt::MouseEventSynthesizedBySystem) {
            break;
        }
        const CGPoint at{mouse->position().x(), mouse->position().y()};
        if (event->type() == QEvent::MouseButtonPress) {
            touches.append(UITouch(UITouchPhaseBegan, at));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            touches.append(UITouch(UITouchPhaseEnded, at));
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // Qt sends the second press of a double tap as well; this is its echo.
            touches.append(UITouch(UITouchPhaseStationary, at));
        } else if (mouse->buttons() != Qt::NoButton) {
            touches.append(UITouch(UITouchPhaseMoved, at)); // hovering is no touch
        }
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const auto* touch = static_cast<const QTouchEvent*>(event);
        for (const QEventPoint& point : touch->points()) {
            const UITouchPhase phase = event->type() == QEvent::TouchCancel
                                           ? UITouchPhaseCancelled
                                           : phaseOf(point.state());
            touches.append(UITouch(phase, locationOf(point)));
        }
        break;
    }
    default:
        break;
    }
    return touches;
}
