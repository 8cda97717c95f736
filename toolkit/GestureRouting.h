#pragma once

#include "TouchDelivery.h"

#include <QList>
#include <QPointer>

class UIEvent;
class UIGestureRecognizer;
class UIWindow;

// Hands a window's touches to the gesture recognisers of the views under the finger, around the
// normal delivery of each event; a touch screen's finger reaches the views through
// TouchDelivery. A recognised gesture whose delegate does not allow simultaneous
// recognition takes the touch: the views see its release away from them, as a cancelled touch.
// A touch that begins beside a control, within its touch area (TouchTargets), reaches the views
// moved onto that control's middle, and every later event of the touch moves with it.
class GestureRouting {
public:
    void route(UIWindow* window, UIEvent& event);

private:
    void deliver(UIEvent& event, bool cancelled);

    QList<QPointer<UIGestureRecognizer>> _tracking;
    TouchDelivery _touches;
    QPointF _shift;
};
