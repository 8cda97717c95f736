#pragma once

#include "AppServices.h"
#include "LogCapture.h"
#include "TestClock.h"
#include "TouchDriver.h"
#include "UIWindow.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>

class UINavigationController;

// Keeps the screens' writer busy from its making until release(), or its end: the writes handed
// over meanwhile wait, as they do behind a disk a refresh keeps busy.
class HeldStoreWriter {
public:
    HeldStoreWriter();
    ~HeldStoreWriter();
    HeldStoreWriter(const HeldStoreWriter&) = delete;
    HeldStoreWriter& operator=(const HeldStoreWriter&) = delete;
    void release();

private:
    std::promise<void> _held;
    bool _released = false;
};

// The ground of a test of the app's screens: a fresh documents directory with the app's services
// installed on it, the test clock, the log with the trace, and the key window with a touch driver
// on it. The services are made when first asked for, from the configuration of that moment: the
// service's URL is a port where nothing listens until the test sets another one (before it opens a
// screen that sends). At the end the alerts are closed, and the window goes before the services.
class ScreenTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows `shown` as the key window, with the driver on it.
    void show(std::unique_ptr<UIWindow> shown);
    // An idle-watching window (the app's own time-out) with a navigation stack over a plain root
    // screen.
    void showNavigationOverAPlainRoot(bool navigationBarHidden = false);
    UINavigationController* navigation() const;

    QStringList alertTitles() const;
    // Waits until every write the screens handed to the store's writer is committed and the
    // screen that handed it over has heard; whether that came in time.
    static bool storeWritesDone();
    // How many screens watch for the idle time-out.
    static int idleObservers();
    // Four idle hours after a touch on the view `touched`: a second before, the screens and the
    // alerts are as they were; at four hours the stack is back at its root with the time-out alert.
    void expectSignOutAfterFourIdleHours(const QString& touched);
    // The stack back at its root with the "Timeout" alert alone, and no screen watching.
    void expectSignedOutByTheTimeout();
    // A tap on the sign-out button `button` goes back to the root without an alert.
    void expectSignOutByHand(const QString& button);

    // A PNG of the window, `name`.png, in the test program's folder.
    void grab(const QString& name) const;

    TestClock clock;
    LogCapture log{LogCapture::Trace::on};
    QTemporaryDir documents;
    std::optional<AppServices> services;
    std::unique_ptr<UIWindow> window;
    std::unique_ptr<TouchDriver> driver;
};
