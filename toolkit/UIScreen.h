#pragma once

#include "CGGeometry.h"

// The handheld's screen: 320 x 480 points in portrait, the top 20 of them the status bar.
class UIScreen {
public:
    static const UIScreen& mainScreen();

    CGRect bounds() const { return {0, 0, 320, 480}; }
    CGRect applicationFrame() const { return {0, 20, 320, 460}; }
};

enum UIInterfaceOrientation {
    UIInterfaceOrientationPortrait = 1,
    UIInterfaceOrientationPortraitUpsideDown = 2,
    UIInterfaceOrientationLandscapeRight = 3,
    UIInterfaceOrientationLandscapeLeft = 4,
};
