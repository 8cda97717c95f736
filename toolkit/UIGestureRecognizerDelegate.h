#pragma once

class UIGestureRecognizer;

// What a gesture recogniser asks its delegate.
class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;

    // True lets the touched views handle the same touches as well (`other` is the other
    // recogniser, or null for the views' own touch handling); false lets a recognised gesture
    // take the touches from them.
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer*,
                                                                UIGestureRecognizer*) {
        return false;
    }
};
