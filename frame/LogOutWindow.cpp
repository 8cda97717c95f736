#include "LogOutWindow.h"

#include "IdleNotification.h"

#include <Clock.h>
#include <NSNotificationQueue.h>
#include <NSTimer.h>
#include <TraceLog.h>
#include <UIAlertView.h>
#include <UIEvent.h>

#include <QtGlobal>

#include <utility>

LogOutWindow::LogOutWindow() = default;

LogOutWindow::LogOutWindow(const CGRect& frame) : UIWindow(frame) {}

LogOutWindow::~LogOutWindow() {
    if (_idleTimer) {
        _idleTimer->invalidate();
    }
}

void LogOutWindow::sendEvent(UIEvent& event) {
    // The screens see the event before the idle watch looks at it.
    UIWindow::sendEvent(event);
    const std::optional<UITouch> touch = event.anyObject();
    if (!touch) {
        return;
    }
    if (touch->phase() == UITouchPhaseBegan || touch->phase() == UITouchPhaseEnded) {
        resetTimer();
    }
}

void LogOutWindow::resetTimer() {
    const QDateTime now = Clock::now();
    if (!_idleTimer) {
        _idleTimer = NSTimer::scheduledTimerWithTimeInterval(
            idlePeriod, this, &LogOutWindow::idleTimerExceeded, false);
    } else if (now.msecsTo(_idleTimer->fireDate()) < static_cast<qint64>(rearmThreshold * 1000)) {
        // Moved in place: the running timer is never replaced.
        _idleTimer->setFireDate(now.addMSecs(static_cast<qint64>(idlePeriod * 1000)));
    }
    _timerFireDate = _idleTimer->fireDate();
}

void LogOutWindow::startTimerAfterAppActivation() {
    if (!_idleTimer) {
        return;
    }
    const QDateTime now = Clock::now();
    const qint64 remaining = now.msecsTo(_timerFireDate);
    if (remaining <= 0) {
        idleTimerExceeded();
        return;
    }
    _idleTimer->setFireDate(now.addMSecs(remaining));
    _timerFireDate = _idleTimer->fireDate();
    qCInfo(traceLog, "fireTime %f",
           static_cast<double>(Clock::now().msecsTo(_timerFireDate)) / 1000.0);
}

void LogOutWindow::idleTimerExceeded() {
    NSNotificationQueue::defaultQueue().enqueueNotification(
        NSNotification(IdleTimeDidExceed), NSPostNow, NSNotificationCoalescingOnName);
    // An activation after the due instant finds the timer still scheduled and overdue: it is
    // cancelled, so the expiry is posted once.
    if (const std::shared_ptr<NSTimer> timer = std::exchange(_idleTimer, nullptr)) {
        timer->invalidate();
    }
}

void LogOutWindow::loggedOutAlert() {
    UIAlertView(QStringLiteral("Timeout"), QStringLiteral("Du er logget ud"), nullptr,
                QStringLiteral("OK"))
        .show();
}
