#include "NSTimer.h"

#include "Clock.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
// The main loop's hold on its scheduled timers.
QSet<std::shared_ptr<NSTimer>>& scheduled() {
    static QSet<std::shared_ptr<NSTimer>> timers;
    return timers;
}

// A repeating timer of no interval would fire for ever within one step of a test clock.
constexpr double shortestInterval = 0.0001;
} // namespace

std::shared_ptr<NSTimer> NSTimer::scheduledTimerWithTimeInterval(double seconds, QObject* target,
                                                                 Action action, bool repeats) {
    auto timer = std::make_shared<NSTimer>(seconds, target, std::move(action), repeats);
    scheduled().insert(timer);
    timer->schedule();
    return timer;
}

NSTimer::NSTimer(double seconds, QObject* target, Action action, bool repeats)
    : _interval(std::max(seconds, shortestInterval)), _target(target), _hasTarget(target),
      _action(std::move(action)), _repeats(repeats), _alarm([this] { comeDue(); }) {
    _fireDate = Clock::now().addMSecs(std::llround(_interval * 1000.0));
}

void NSTimer::schedule() {
    if (_valid) {
        _alarm.setDue(_fireDate);
    }
}

void NSTimer::setFireDate(const QDateTime& date) {
    _fireDate = date;
    schedule();
}

void NSTimer::invalidate() {
    if (!_valid) {
        return;
    }
    _valid = false;
    _alarm.cancel();
    // The last holder may be the main loop itself: keep the timer alive until this call ends.
    if (auto self = weak_from_this().lock()) {
        scheduled().remove(self);
    }
}

void NSTimer::comeDue() {
    if (_repeats) {
        // The next instant follows the one due, not the moment of firing, so a late timer catches
        // up without drifting; instants already passed are skipped.
        const QDateTime now = Clock::now();
        const qint64 step = std::max<qint64>(1, std::llround(_interval * 1000.0));
        QDateTime next = _fireDate.addMSecs(step);
        if (next <= now) {
            next = next.addMSecs(((next.msecsTo(now) / step) + 1) * step);
        }
        _fireDate = next;
        schedule();
    }
    fire();
}

void NSTimer::fire() {
    if (!_valid) {
        return;
    }
    auto self = weak_from_this().lock(); // the action may drop the last other holder
    if (_hasTarget && !_target) {
        invalidate();
        return;
    }
    if (_action) {
        _action(this);
    }
    if (!_repeats) {
        invalidate();
    }
}
