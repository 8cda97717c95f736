#pragma once

#include <functional>

// The longest gap, in seconds, between two beats of a 1 ms timer while the main loop runs until
// `done` holds, then `tailMilliseconds` more: how long the loop was kept from the screen. `done`
// is asked at each beat until it first holds.
double longestGapWhile(const std::function<bool()>& done, int tailMilliseconds);
