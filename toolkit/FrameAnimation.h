#pragma once

#include <QRect>

#include <functional>

class UIView;

// The frame animations of UIView::animateWithDuration: while a block runs, frame changes are
// collected into one batch whose completion runs once every move of it has ended.
class FrameAnimation {
public:
    // Runs `animations` collecting its frame changes; see UIView::animateWithDuration.
    static void run(double seconds, const std::function<void()>& animations,
                    std::function<void(bool finished)> completion);
    // Called by UIView::setFrame: stops a move of the view under way and, inside a block, starts
    // one from `from` to the view's new frame. False when the view is to jump there.
    static bool move(UIView* view, const QRect& from);
    // Whether any frame is still moving (tests and the demo tour wait for none).
    static bool isRunning();
};
