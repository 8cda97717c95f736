#pragma once

#include "AlertViewPresenter.h"
#include "AppServices.h"
#include "ReportSender.h"

#include <UIApplicationDelegate.h>

#include <memory>

class LogOutWindow;

// The application's delegate: it puts the first window's screens into a LogOutWindow at launch,
// lets the service client show its alerts, and keeps the idle watch in step with the app's
// activity. It owns the app's shared services, which it installs for the screens, and the sender
// of the reports that wait in the outbox, so that they go out on every screen, after a sign-out
// and after a restart.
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

    // Ends the process once the first station list is stored and the loop has nothing else
    // waiting, so that a start can be timed to the app being ready.
    void setExitWhenReady(bool exitWhenReady) { _exitWhenReady = exitWhenReady; }

    // The window as a LogOutWindow, once launching has made it; null before.
    LogOutWindow* logOutWindow() const;
    // The outbox's sender, once the first picture is out; null before.
    ReportSender* reportSender() const { return _reportSender.get(); }

private:
    // Makes and installs the outbox's sender, which sends what an earlier run left waiting.
    void startSendingReports();

    AlertViewPresenter _alertPresenter;
    // The screens show what their requests came to through it.
    Installed<AlertPresenter> _installedAlerts{_alertPresenter};
    // Installed while the delegate lives; made from the configuration the delegate was made in.
    AppServices _services;
    // After the services: it sends through their client from their store's outbox.
    std::unique_ptr<ReportSender> _reportSender;
    bool _exitWhenReady = false;
};
