#pragma once

#include "Alarm.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

// A timer on the main loop, one-shot or repeating, due at a wall-clock instant of Clock::now()
// (a test clock fires it when advanced past that instant). The main loop keeps a scheduled timer
// until it is invalidated or, for a one-shot timer, has fired.
class NSTimer : public std::enable_shared_from_this<NSTimer> {
public:
    using Action = std::function<void(NSTimer*)>;

    // The action runs only while `target` lives; a timer whose target is gone invalidates itself.
    static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(double seconds, QObject* target,
                                                                   Action action, bool repeats);
    template <class T, class Receiver>
    static std::shared_ptr<NSTimer>
    scheduledTimerWithTimeInterval(double seconds, T* target, void (Receiver::*selector)(NSTimer*),
                                   bool repeats) {
        return scheduledTimerWithTimeInterval(
            seconds, target, [target, selector](NSTimer* timer) { (target->*selector)(timer); },
            repeats);
    }
    template <class T, class Receiver>
    static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(double seconds, T* target,
                                                                   void (Receiver::*selector)(),
                                                                   bool repeats) {
        return scheduledTimerWithTimeInterval(
            seconds, target, [target, selector](NSTimer*) { (target->*selector)(); }, repeats);
    }

    NSTimer(double seconds, QObject* target, Action action, bool repeats);
    NSTimer(const NSTimer&) = delete;
    NSTimer& operator=(const NSTimer&) = delete;

    QDateTime fireDate() const { return _fireDate; }
    // Moves the due instant of this same timer.
    void setFireDate(const QDateTime& date);
    double timeInterval() const { return _interval; }
    bool isValid() const { return _valid; }
    void invalidate();
    // Runs the action now; a one-shot timer is then invalidated, a repeating one keeps its date.
    void fire();

private:
    void schedule();
    void comeDue();

    double _interval;
    QPointer<QObject> _target;
    bool _hasTarget;
    Action _action;
    bool _repeats;
    bool _valid = true;
    QDateTime _fireDate;
    Alarm _alarm;
};
