#pragma once

#include <UIWindow.h>

#include <QDateTime>

#include <memory>

class NSTimer;

// The app's window. It watches every event for touches that begin or end and posts
// IdleTimeDidExceed once the employee has not touched the app for four hours. The due instant is
// a wall-clock instant, so a device that sleeps still signs out on time when it wakes.
class LogOutWindow : public UIWindow {
    Q_OBJECT
public:
    static constexpr double idlePeriod = 14400;
    // A running timer is moved only when at least a second has passed since it was armed.
    static constexpr double rearmThreshold = 14399;

    LogOutWindow();
    explicit LogOutWindow(const CGRect& frame);
    ~LogOutWindow() override;

    void sendEvent(UIEvent& event) override;

    // Arms the idle timer, or moves the running one to a full idle period from now.
    void resetTimer();
    // On activation: reports the expiry when the due instant has passed, else keeps it.
    void startTimerAfterAppActivation();
    // Posts IdleTimeDidExceed and ends the period.
    void idleTimerExceeded();

    const std::shared_ptr<NSTimer>& idleTimer() const { return _idleTimer; }
    void setIdleTimer(std::shared_ptr<NSTimer> timer) { _idleTimer = std::move(timer); }
    // Invalid before the first arming; keeps the passed instant after an expiry.
    const QDateTime& timerFireDate() const { return _timerFireDate; }
    void setTimerFireDate(const QDateTime& date) { _timerFireDate = date; }

    // The alert that tells the employee the app has signed them out; it does not block.
    static void loggedOutAlert();

private:
    std::shared_ptr<NSTimer> _idleTimer;
    QDateTime _timerFireDate;
};
