#pragma once

#include "LifeCycle.h"
#include "ScreenFit.h"

#include <QApplication>
#include <QPointer>

#include <memory>
#include <optional>

class UIApplicationDelegate;
class UIWindow;

// The Qt application of the app. Every input event for the key window goes through that window's
// sendEvent, which performs the normal delivery; Qt's application states become the delegate's
// life-cycle calls.
class UIApplication : public QApplication {
    Q_OBJECT
public:
    UIApplication(int& argc, char** argv);
    ~UIApplication() override;

    static UIApplication* sharedApplication();

    // Builds the first window from the named main layout, puts it into the delegate's window,
    // calls didFinishLaunchingWithOptions and shows the window the delegate then holds. A second
    // launch (tests) releases the previous delegate and its window first.
    bool launch(std::unique_ptr<UIApplicationDelegate> delegate, const QString& mainLayout);

    UIApplicationDelegate* delegate() const { return _delegate.get(); }
    UIWindow* keyWindow() const;
    void setKeyWindow(UIWindow* window);
    UIApplicationState applicationState() const { return _state; }

    // How the windows show the point screen on the device's screen; without one (tests, the demo
    // tour) a window stays where Qt puts it.
    const std::optional<ScreenFit>& screenFit() const { return _screenFit; }
    void setScreenFit(const std::optional<ScreenFit>& fit) { _screenFit = fit; }

    // Qt's state changes arrive here; tests call it to send the app to the background and back.
    void handleApplicationState(Qt::ApplicationState state);

    bool notify(QObject* receiver, QEvent* event) override;
    // The plain Qt delivery of an event (the window's sendEvent ends here).
    bool dispatch(QObject* receiver, QEvent* event);

private:
    std::unique_ptr<UIApplicationDelegate> _delegate;
    QPointer<UIWindow> _keyWindow;
    UIApplicationState _state = UIApplicationStateInactive;
    std::optional<ScreenFit> _screenFit;
};
