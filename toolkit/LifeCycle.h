#pragma once

#include <Qt>

#include <vector>

enum UIApplicationState {
    UIApplicationStateActive = 0,
    UIApplicationStateInactive = 1,
    UIApplicationStateBackground = 2,
};

enum class LifeCycleCall {
    WillResignActive,
    DidEnterBackground,
    WillEnterForeground,
    DidBecomeActive,
};

struct LifeCycleStep {
    UIApplicationState state;
    std::vector<LifeCycleCall> calls; // in the order the delegate receives them
};

// The delegate calls for a change of Qt's application state, and the state after it. Hidden and
// suspended both mean the background.
LifeCycleStep lifeCycleStep(UIApplicationState from, Qt::ApplicationState to);
