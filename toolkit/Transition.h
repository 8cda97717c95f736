#pragma once

#include <QPoint>

#include <functional>

class QWidget;

// The short slides of navigation and modal presentation. With animations off (UIView) a slide
// ends at once, synchronously.
namespace Transition {

constexpr int durationMs = 250;

// Unless `animated` (and animations are on), the widget jumps to `to` and `done` runs at once.
void slide(QWidget* widget, QPoint from, QPoint to, bool animated, std::function<void()> done);
// Whether any slide is still under way (tests and the demo tour wait for none).
bool isRunning();

} // namespace Transition
