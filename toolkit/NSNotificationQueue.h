#pragma once

#include "NSNotification.h"

#include <vector>

class NSNotificationCenter;

enum NSPostingStyle {
    NSPostWhenIdle = 1,
    NSPostASAP = 2,
    NSPostNow = 3,
};

using NSNotificationCoalescing = unsigned int;
enum : NSNotificationCoalescing {
    NSNotificationNoCoalescing = 0,
    NSNotificationCoalescingOnName = 1,
    NSNotificationCoalescingOnSender = 2,
};

// Holds notifications for its centre. Posting now drops the waiting ones that coalesce with the
// new one and posts it before returning; the other styles keep one of each coalescing kind until
// the main loop comes round.
class NSNotificationQueue {
public:
    explicit NSNotificationQueue(NSNotificationCenter& center);
    static NSNotificationQueue& defaultQueue();

    void
    enqueueNotification(const NSNotification& notification, NSPostingStyle postingStyle,
                        NSNotificationCoalescing coalesceMask = NSNotificationCoalescingOnName |
                                                                NSNotificationCoalescingOnSender);
    void dequeueNotificationsMatching(const NSNotification& notification,
                                      NSNotificationCoalescing coalesceMask);
    int waitingCount() const { return static_cast<int>(_waiting.size()); }

private:
    bool coalesces(const NSNotification& waiting, const NSNotification& notification,
                   NSNotificationCoalescing coalesceMask) const;
    void postWaiting();

    NSNotificationCenter& _center;
    std::vector<NSNotification> _waiting;
    bool _postScheduled = false;
};
