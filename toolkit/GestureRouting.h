#pragma once

#include <QList>
#include <QPointer>

class UIEvent;
class UIGestureRecognizer;
class UIWindow;

// Hands a window's touches to the gesture recognisers of the views under the finger, around the
// normal delivery of each event. A recognised gesture whose delegate does not allow simultaneous
// recognition takes the touch: the views see its release away from them, as a cancelled touch.
class GestureRouting {
public:
    void route(UIWindow* window, UIEvent& event);

private:
    void deliver(UIEvent& event, bool cancelled);
    void releaseHeldActions();

    QList<QPointer<UIGestureRecognizer>> _tracking;
    // Recognisers of an ended touch-screen touch whose actions wait for the mouse release that
    // Qt makes from it, so that the views have handled the touch first.
    QList<QPointer<UIGestureRecognizer>> _held;
    bool _cancelSynthesizedRelease = false;
};
