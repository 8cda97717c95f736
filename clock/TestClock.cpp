/*
 * Replaces the clock's source for its lifetime and fires due alarms in order as its time is moved.
 */
#include "TestClock.h"

#include "Alarm.h"
#include "AlarmRegistry.h"
#include "Clock.h"

#include <cmath>

TestClock::TestClock(const QDateTime& start) : _now(start) {
    Clock::setSource([this] { return _now; });
    AlarmRegistry::setManual(true);
}

TestClock::~TestClock() {
    // The source goes first, because setManual(false) restarts waits that read Clock::now().
    Clock::setSource({});
    AlarmRegistry::setManual(false);
}

void TestClock::advance(double seconds) {
    advanceMs(std::llround(seconds * 1000.0));
}

void TestClock::advanceMs(qint64 milliseconds) {
    const QDateTime target = _now.addMSecs(milliseconds);
    // Searching anew each round also catches alarms that a callback arms within the span.
    while (Alarm* alarm = AlarmRegistry::earliestDueBy(target)) {
        // An overdue alarm fires without moving time back.
        if (alarm->due() > _now) {
            _now = alarm->due();
        }
        alarm->fire();
    }
    _now = target;
}
