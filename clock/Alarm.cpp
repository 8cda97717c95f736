#include "Alarm.h"

#include "AlarmRegistry.h"
#include "Clock.h"

#include <QTimer>

#include <algorithm>

namespace {
// A long wait is cut into pieces so that a jump of the wall clock (a device that slept, a clock
// set by hand) is noticed within a minute.
constexpr qint64 longestWaitMs = 60'000;
} // namespace

Alarm::Alarm(std::function<void()> callback) : _callback(std::move(callback)) {}

Alarm::~Alarm() {
    AlarmRegistry::remove(this);
}

void Alarm::setDue(const QDateTime& due) {
    _due = due;
    _armed = true;
    _sequence = AlarmRegistry::nextSequence();
    AlarmRegistry::add(this);
    if (AlarmRegistry::isManual()) {
        stopWait();
    } else {
        restartWait();
    }
}

void Alarm::cancel() {
    _armed = false;
    stopWait();
    AlarmRegistry::remove(this);
}

void Alarm::fire() {
    if (!_armed) {
        return;
    }
    cancel();
    if (_callback) {
        _callback();
    }
}

void Alarm::restartWait() {
    if (!_armed) {
        return;
    }
    if (!_waiter) {
        _waiter = std::make_unique<QTimer>();
        _waiter->setSingleShot(true);
        QObject::connect(_waiter.get(), &QTimer::timeout, [this] {
            if (Clock::now() >= _due) {
                fire();
            } else {
                restartWait();
            }
        });
    }
    const qint64 remaining = std::clamp<qint64>(Clock::now().msecsTo(_due), 0, longestWaitMs);
    _waiter->start(static_cast<int>(remaining));
}

void Alarm::stopWait() {
    if (_waiter) {
        _waiter->stop();
    }
}
