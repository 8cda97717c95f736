#include "SocketWait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace {

// The longest single wait, so that a stopping server is noticed soon.
constexpr std::chrono::milliseconds pollSlice{100};

} // namespace

bool waitForSocket(socket_t sock, short events, SteadyClock::time_point until,
                   const std::atomic<socket_t>& listening) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now());
        if (left.count() <= 0 || listening == INVALID_SOCKET) {
            return false;
        }
        pollfd entry{sock, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::min(left, pollSlice).count()));
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}
