#pragma once

#include "UITouch.h"

#include <QList>

#include <optional>

class QEvent;
class QObject;

// An input event on its way through the window: the Qt event with its receiver, and the touches
// it carries (none for keys and other events without a finger).
class UIEvent {
public:
    // `origin` is where the window lies in the top-level window that received the event.
    UIEvent(QObject* receiver, QEvent* event, CGPoint origin = {0, 0});

    const QList<UITouch>& allTouches() const { return _touches; }
    // One touch of the set, whichever; none when the set is empty.
    std::optional<UITouch> anyObject() const;

    QObject* receiver() const { return _receiver; }
    QEvent* qtEvent() const { return _event; }
    bool wasHandled() const { return _handled; }
    void setHandled(bool handled) { _handled = handled; }

    // The touches of a Qt event: mouse presses, drags and releases, touch points.
    static QList<UITouch> touchesOf(const QEvent* event);
    // Whether an event of this type is input that goes through the window's sendEvent.
    static bool isInputEvent(const QEvent* event);

private:
    QObject* _receiver;
    QEvent* _event;
    QList<UITouch> _touches;
    bool _handled = false;
};
