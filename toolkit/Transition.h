#pragma once

#include <QPoint>

#include <functional>

class QObject;
class QWidget;

// The short slides of navigation and modal presentation, and other short movements (a picker
// wheel settling). With animations off (UIView) they end at once, synchronously.
namespace Transition {

constexpr int durationMs = 250;

// Unless `animated` (and animations are on), the widget jumps to `to` and `done` runs at once.
void slide(QWidget* widget, QPoint from, QPoint to, bool animated, std::function<void()> done);
// The same course for anything: `step` gets the progress from 0 to 1 (only 1 unless animated)
// while `owner` lives, then `done` runs.
void run(QObject* owner, bool animated, std::function<void(double progress)> step,
         std::function<void()> done);
// Whether any slide is still under way (tests and the demo tour wait for none).
bool isRunning();

} // namespace Transition
