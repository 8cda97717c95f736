#include "WriteTurns.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto retryEvery = std::chrono::microseconds(100);
// A waiter that has not tried for this long has the lock (or gave up).
constexpr auto stillWaiting = std::chrono::milliseconds(2);
// A waiter that takes the lock does so within one retry; past this the long write goes on.
constexpr auto longestStepAside = std::chrono::milliseconds(20);

// When a connection last found the lock held, and on which thread.
std::atomic<std::int64_t> lastWaitTicks{0};
std::atomic<std::size_t> lastWaiter{0};

std::int64_t nowTicks() {
    return Clock::now().time_since_epoch().count();
}

std::size_t thisThread() {
    return std::hash<std::thread::id>{}(std::this_thread::get_id());
}

bool someoneElseWaits() {
    const auto since = Clock::duration(nowTicks() - lastWaitTicks.load());
    return since < stillWaiting && lastWaiter.load() != thisThread();
}

} // namespace

WriteLockWait::WriteLockWait(sqlite3* connection, std::chrono::milliseconds timeout)
    : _timeout(timeout) {
    sqlite3_busy_handler(connection, &WriteLockWait::onBusy, this);
}

int WriteLockWait::onBusy(void* self, int attempts) {
    auto& wait = *static_cast<WriteLockWait*>(self);
    const Clock::time_point now = Clock::now();
    if (attempts == 0) {
        wait._waitingSince = now;
    } else if (now - wait._waitingSince >= wait._timeout) {
        return 0;
    }
    lastWaiter.store(thisThread());
    lastWaitTicks.store(now.time_since_epoch().count());
    std::this_thread::sleep_for(retryEvery);
    return 1;
}

void stepAsideForWaitingWriter() {
    const Clock::time_point until = Clock::now() + longestStepAside;
    while (someoneElseWaits() && Clock::now() < until) {
        std::this_thread::sleep_for(retryEvery);
    }
}
