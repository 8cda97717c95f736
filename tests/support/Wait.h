#pragma once

#include <chrono>
#include <functional>

// Runs the event loop until `done` holds or the timeout passes; returns whether it held.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));
