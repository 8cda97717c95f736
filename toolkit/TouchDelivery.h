#pragma once

#include <QPointF>

#include <optional>

class QObject;
class QTouchEvent;
class UIApplication;

// Hands a finger on a touch screen to the views as the presses, moves and releases they handle,
// at the finger's place, so that every view works from the touch events themselves, whether or
// not the platform makes mouse events from them. One finger at a time: the first one down.
class TouchDelivery {
public:
    // Delivers the event's finger to the widgets of the window it came to. `cancelled` (or a
    // cancelled touch) ends the finger far from every view, without a tap. The finger reaches the
    // views moved by `shift`.
    bool deliver(UIApplication* application, QObject* windowHandle, QTouchEvent* event,
                 bool cancelled, QPointF shift = {});

private:
    bool send(UIApplication* application, QObject* windowHandle, int type, QPointF position,
              QPointF globalPosition);

    std::optional<int> _finger;
};
