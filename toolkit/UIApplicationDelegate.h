#pragma once

#include "UIResponder.h"

#include <QVariantMap>

#include <memory>

class UIApplication;
class UIWindow;

// The application's life-cycle calls, and the window it shows. The delegate owns its window.
class UIApplicationDelegate : public UIResponder {
    Q_OBJECT
public:
    UIApplicationDelegate();
    ~UIApplicationDelegate() override;

    // Called with the first window (from the main layout) already in window(); the window held
    // when this returns is the one shown.
    virtual bool didFinishLaunchingWithOptions(UIApplication* application,
                                               const QVariantMap& launchOptions);
    virtual void applicationWillResignActive(UIApplication*) {}
    virtual void applicationDidEnterBackground(UIApplication*) {}
    virtual void applicationWillEnterForeground(UIApplication*) {}
    virtual void applicationDidBecomeActive(UIApplication*) {}
    virtual void applicationWillTerminate(UIApplication*) {}

    UIWindow* window() const;
    // Takes the window; the one held before is released once the current event is over, so a
    // window may hand its root view controller over to its successor first.
    void setWindow(std::unique_ptr<UIWindow> window);

private:
    std::unique_ptr<UIWindow> _window;
};
