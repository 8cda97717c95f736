#pragma once

#include "CGGeometry.h"

#include <optional>

class QWidget;
class UIControl;
class UIWindow;

// A finger is wider than most controls draw: every control takes taps over at least
// `minimumTouchTarget` points each way, centred on what it draws. A tap inside a control's own
// frame always goes to it; a tap beside controls goes to the nearest one whose area holds it, as
// long as nothing that takes touches itself (a row, a table, a keyboard, an alert, another
// screen) lies between the finger and that control.
namespace TouchTargets {

constexpr double minimumTouchTarget = 44;

// The rectangle grown about its middle to the minimum size (a larger side stays as it is).
CGRect grownToMinimum(const CGRect& rect);

// Where the control takes taps, in the window's points: its frame grown to the minimum and cut
// to the rows, tables and screens that hold it.
CGRect areaInWindow(const UIControl* control, const UIWindow* window);

struct Target {
    UIControl* control;
    // Where the tap is delivered instead: the middle of the control.
    CGPoint pointInWindow;
};

// The control that takes a tap at the window point, when the tap lands beside it rather than on
// a view that handles it; none when the normal delivery stands.
std::optional<Target> targetBeside(UIWindow* window, CGPoint windowPoint);

} // namespace TouchTargets
