#include "TouchTargets.h"

#include "UIControl.h"
#include "UIWindow.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Views that handle touches themselves: a tap on one of them stays there, and only controls
// inside them may take it.
bool takesTouches(const QWidget* widget) {
    static constexpr const char* handlers[] = {
        "UIControl",    "UITableView",  "UITableViewCell", "UITableViewIndex",
        "UIPickerView", "AlertOverlay", "KeyboardView",    "UIWindow"};
    for (const char* handler : handlers) {
        if (widget->inherits(handler)) {
            return true;
        }
    }
    if (widget->property("toolkitScreen").toBool()) {
        return true;
    }
    const auto* view = qobject_cast<const UIView*>(widget);
    return view && !view->gestureRecognizers().isEmpty();
}

const UIControl* enclosingControl(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (const auto* control = qobject_cast<const UIControl*>(widget)) {
            return control;
        }
    }
    return nullptr;
}

bool reachesTouches(const QWidget* widget, const UIWindow* window) {
    for (; widget && widget != window; widget = widget->parentWidget()) {
        if (widget->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            return false;
        }
    }
    return widget == window;
}

CGRect rectInWindow(const QWidget* widget, const UIWindow* window) {
    const QPoint origin = widget->mapTo(window, QPoint());
    return {static_cast<double>(origin.x()), static_cast<double>(origin.y()),
            static_cast<double>(widget->width()), static_cast<double>(widget->height())};
}

CGRect intersected(const CGRect& a, const CGRect& b) {
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    const double right = std::min(a.x + a.width, b.x + b.width);
    const double bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

bool holds(const CGRect& rect, CGPoint point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

double distance(const CGRect& rect, CGPoint point) {
    const double dx = std::max({rect.x - point.x, 0.0, point.x - (rect.x + rect.width)});
    const double dy = std::max({rect.y - point.y, 0.0, point.y - (rect.y + rect.height)});
    return std::hypot(dx, dy);
}

// Whether a tap that Qt gives to `hit` may go to `control` instead: every view from the hit one
// up to the first that also holds the control only passes touches on.
bool isReachableFrom(const QWidget* hit, const UIControl* control) {
    for (const QWidget* widget = hit; widget; widget = widget->parentWidget()) {
        if (widget->isAncestorOf(control)) {
            return true;
        }
        if (takesTouches(widget)) {
            return false;
        }
    }
    return false;
}

} // namespace

namespace TouchTargets {

CGRect grownToMinimum(const CGRect& rect) {
    const double width = std::max(rect.width, minimumTouchTarget);
    const double height = std::max(rect.height, minimumTouchTarget);
    return {rect.midX() - width / 2, rect.midY() - height / 2, width, height};
}

CGRect areaInWindow(const UIControl* control, const UIWindow* window) {
    CGRect area = grownToMinimum(rectInWindow(control, window));
    for (const QWidget* holder = control->parentWidget(); holder && holder != window;
         holder = holder->parentWidget()) {
        if (takesTouches(holder)) {
            area = intersected(area, rectInWindow(holder, window));
        }
    }
    return intersected(
        area, {0, 0, static_cast<double>(window->width()), static_cast<double>(window->height())});
}

std::optional<Target> targetBeside(UIWindow* window, CGPoint windowPoint) {
    const QPoint point(static_cast<int>(std::floor(windowPoint.x)),
                       static_cast<int>(std::floor(windowPoint.y)));
    const QWidget* child = window->childAt(point);
    const QWidget* hit = child ? child : window;
    if (!window->rect().contains(point) || enclosingControl(hit)) {
        return std::nullopt;
    }
    UIControl* nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (UIControl* control : window->findChildren<UIControl*>()) {
        if (!control->isVisible() || !control->isEnabled() || !reachesTouches(control, window) ||
            !holds(areaInWindow(control, window), windowPoint) || !isReachableFrom(hit, control)) {
            continue;
        }
        // Of two as near, the later in the view tree: within one parent, the one drawn on top.
        const double away = distance(rectInWindow(control, window), windowPoint);
        if (away <= nearestDistance) {
            nearest = control;
            nearestDistance = away;
        }
    }
    if (!nearest) {
        return std::nullopt;
    }
    const CGRect frame = rectInWindow(nearest, window);
    return Target{nearest, {frame.midX(), frame.midY()}};
}

} // namespace TouchTargets
