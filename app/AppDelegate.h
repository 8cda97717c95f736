#pragma once

#include "AlertViewPresenter.h"
#include "ReportSender.h"
#include "StationListRefresh.h"

#include <UIApplicationDelegate.h>

#include <memory>

class LogOutWindow;

// The application's delegate: it puts the first window's screens into a LogOutWindow at launch,
// lets the service client show its alerts, and keeps the idle watch in step with the app's
// activity. It owns the station list refresh, and the sender of the reports that wait in the
// outbox, so that they go out on every screen, after a sign-out and after a restart.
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
    std::unique_ptr<ReportSender> _reportSender;
    // The app's station list refresh, installed as the shared one while the delegate lives.
    std::unique_ptr<StationListRefresh> _stationListRefresh;
    bool _exitWhenReady = false;
};
