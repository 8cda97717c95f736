#pragma once

#include <functional>
#include <optional>

// The memory a repeated round leaves behind, measured in the process that runs it.
struct Growth {
    double heap = 0;     // bytes per round
    double resident = 0; // bytes per round
};

// Runs `total` rounds; the growth per round after `warmUp` of them, or none when a round failed.
std::optional<Growth> measureGrowth(int total, int warmUp, const std::function<bool()>& round);

// Runs the event loop until `condition` holds or `milliseconds` have passed; whether it holds.
// What was handed to deleteLater is deleted on the way, as the app's own loop does.
bool runUntil(const std::function<bool()>& condition, int milliseconds = 30000);
