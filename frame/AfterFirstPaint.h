#pragma once

#include <functional>

class UIView;

// Runs `work` once, right after `view` or anything inside it has first been painted (queued behind
// that paint, so the whole window reaches the screen first). Nothing runs when the view is released
// before its first paint. Start-up work that the first picture does not need waits for this. Each
// `work` runs in a pass of the main loop of its own, after the events waiting then: give pieces
// that each take well under a frame, so that the screen never stalls for them.
void afterFirstPaint(UIView* view, std::function<void()> work);
