#pragma once

#include "AlertViewPresenter.h"

#include <UIApplicationDelegate.h>

class LogOutWindow;

// The application's delegate: it puts the first window's screens into a LogOutWindow at launch,
// lets the service client show its alerts, and keeps the idle watch in step with the app's
// activity.
class AppDelegate : public UIApplicationDelegate {
    Q_OBJECT
public:
    AppDelegate();
    ~AppDelegate() override;

    bool didFinishLaunchingWithOptions(UIApplication* application,
                                       const QVariantMap& launchOptions) override;
    void applicationWillResignActive(UIApplication* application) override;
    void applicationDidEnterBackground(UIApplication* application) override;
    void applicationWillEnterForeground(UIApplication* application) override;
    void applicationDidBecomeActive(UIApplication* application) override;
    void applicationWillTerminate(UIApplication* application) override;

    // The window as a LogOutWindow, once launching has made it; null before.
    LogOutWindow* logOutWindow() const;

private:
    AlertViewPresenter _alertPresenter;
};
