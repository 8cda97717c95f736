#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>

using SteadyClock = std::chrono::steady_clock;

// Waits for `events` on the socket until `until`; whether they came. Gives up early once the
// server has stopped listening, so that a stopping server is not held up by a connection.
bool waitForSocket(socket_t sock, short events, SteadyClock::time_point until,
                   const std::atomic<socket_t>& listening);
