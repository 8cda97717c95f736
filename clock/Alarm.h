#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

class QTimer;

// A one-shot wake-up at a wall-clock instant of Clock::now(). Under the system clock a QTimer
// waits for the remaining time; while a TestClock is installed, the test clock fires it when it is
// advanced past the due instant, so hours of waiting take no time at all.
class Alarm {
public:
    explicit Alarm(std::function<void()> callback);
    ~Alarm();
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;

    // Arms (or moves) the alarm to `due`; an instant already passed fires at the next chance.
    void setDue(const QDateTime& due);
    void cancel();

    bool isArmed() const { return _armed; }
    const QDateTime& due() const { return _due; }

    // Runs the callback of an armed alarm after disarming it; used by the clock's drivers.
    void fire();
    // Re-reads the clock and waits again for the remaining time (under the system clock).
    void restartWait();
    void stopWait();
    quint64 sequence() const { return _sequence; }

private:
    std::function<void()> _callback;
    QDateTime _due;
    bool _armed = false;
    quint64 _sequence = 0; // orders alarms with the same due instant by arming
    std::unique_ptr<QTimer> _waiter;
};
