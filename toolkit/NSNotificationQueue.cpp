#include "NSNotificationQueue.h"

#include "NSNotificationCenter.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

NSNotificationQueue::NSNotificationQueue(NSNotificationCenter& center) : _center(center) {}

NSNotificationQueue& NSNotificationQueue::defaultQueue() {
    static NSNotificationQueue queue(NSNotificationCenter::defaultCenter());
    return queue;
}

bool NSNotificationQueue::coalesces(const NSNotification& waiting,
                                    const NSNotification& notification,
                                    NSNotificationCoalescing coalesceMask) const {
    if (coalesceMask == NSNotificationNoCoalescing) {
        return false;
    }
    const bool sameName =
        !(coalesceMask & NSNotificationCoalescingOnName) || waiting.name() == notification.name();
    const bool sameSender = !(coalesceMask & NSNotificationCoalescingOnSender) ||
                            waiting.object() == notification.object();
    return sameName && sameSender;
}

void NSNotificationQueue::dequeueNotificationsMatching(const NSNotification& notification,
                                                       NSNotificationCoalescing coalesceMask) {
    std::erase_if(_waiting, [&](const NSNotification& waiting) {
        return coalesces(waiting, notification, coalesceMask);
    });
}

void NSNotificationQueue::enqueueNotification(const NSNotification& notification,
                                              NSPostingStyle postingStyle,
                                              NSNotificationCoalescing coalesceMask) {
    if (postingStyle == NSPostNow) {
        dequeueNotificationsMatching(notification, coalesceMask);
        _center.postNotification(notification);
        return;
    }
    const bool alreadyWaiting =
        std::any_of(_waiting.begin(), _waiting.end(), [&](const NSNotification& waiting) {
            return coalesces(waiting, notification, coalesceMask);
        });
    if (alreadyWaiting) {
        return;
    }
    _waiting.push_back(notification);
    if (!_postScheduled && QCoreApplication::instance()) {
        _postScheduled = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [this] { postWaiting(); });
    }
}

void NSNotificationQueue::postWaiting() {
    _postScheduled = false;
    std::vector<NSNotification> due;
    due.swap(_waiting);
    for (const NSNotification& notification : due) {
        _center.postNotification(notification);
    }
}
