#include "LifeCycle.h"

LifeCycleStep lifeCycleStep(UIApplicationState from, Qt::ApplicationState to) {
    using enum LifeCycleCall;
    switch (to) {
    case Qt::ApplicationActive:
        if (from == UIApplicationStateBackground) {
            return {UIApplicationStateActive, {WillEnterForeground, DidBecomeActive}};
        }
        if (from == UIApplicationStateInactive) {
            return {UIApplicationStateActive, {DidBecomeActive}};
        }
        return {from, {}};
    case Qt::ApplicationInactive:
        if (from == UIApplicationStateActive) {
            return {UIApplicationStateInactive, {WillResignActive}};
        }
        if (from == UIApplicationStateBackground) {
            return {UIApplicationStateInactive, {WillEnterForeground}};
        }
        return {from, {}};
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        if (from == UIApplicationStateActive) {
            return {UIApplicationStateBackground, {WillResignActive, DidEnterBackground}};
        }
        if (from == UIApplicationStateInactive) {
            return {UIApplicationStateBackground, {DidEnterBackground}};
        }
        return {from, {}};
    }
    return {from, {}};
}
