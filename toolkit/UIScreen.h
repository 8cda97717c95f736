#pragma once

#include "CGGeometry.h"

// The handheld's screen: 320 points wide and 480 tall in portrait, the top 20 of them the status
// bar. On a taller device, or in a taller window, the screen is taller; under a shell that draws
// its own status bar the app draws none and its frame starts at the top.
class UIScreen {
public:
    static const UIScreen& mainScreen();

    // Set before the first window is made (the app's start, a test that restores it after).
    static void configure(double height, bool statusBar);
    // The key window's height, when the shell resizes it: the screens made after fit it too.
    static void setHeight(double height);

    CGRect bounds() const { return {0, 0, 320, _height}; }
    CGRect applicationFrame() const {
        return {0, statusBarHeight(), 320, _height - statusBarHeight()};
    }

private:
    double statusBarHeight() const { return _statusBar ? 20 : 0; }

    double _height = 480;
    bool _statusBar = true;
};

enum UIInterfaceOrientation {
    UIInterfaceOrientationPortrait = 1,
    UIInterfaceOrientationPortraitUpsideDown = 2,
    UIInterfaceOrientationLandscapeRight = 3,
    UIInterfaceOrientationLandscapeLeft = 4,
};
