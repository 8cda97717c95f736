#pragma once

#include "CGGeometry.h"

enum UITouchPhase {
    UITouchPhaseBegan = 0,
    UITouchPhaseMoved = 1,
    UITouchPhaseStationary = 2,
    UITouchPhaseEnded = 3,
    UITouchPhaseCancelled = 4,
};

// One finger (or the mouse) of an event: its phase and where it is in the window, in points.
class UITouch {
public:
    UITouch(UITouchPhase phase, CGPoint location) : _phase(phase), _location(location) {}

    UITouchPhase phase() const { return _phase; }
    CGPoint locationInWindow() const { return _location; }

private:
    UITouchPhase _phase;
    CGPoint _location;
};
