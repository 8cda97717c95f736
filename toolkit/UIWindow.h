#pragma once

#include "UIView.h"
#include "UIViewController.h"

#include <QPointer>

#include <memory>

class GestureRouting;
class ScreenBackdrop;
class UIEvent;

// The app's one top-level window: the screen of the handheld with its status bar, and the root
// view controller's view in the application frame under it.
class UIWindow : public UIView {
    Q_OBJECT
public:
    UIWindow();
    explicit UIWindow(const CGRect& frame);
    ~UIWindow() override;

    // The window a view is shown in: the nearest UIWindow among it and its parents, if any.
    static UIWindow* of(const QWidget* view);

    UIViewController* rootViewController() const { return _root; }
    // The window takes the view controller over (also from another window that held it).
    void setRootViewController(UIViewController* controller);

    // Shows the window and makes it the one that receives the app's input. Where the application
    // was given a screen fit, the window first goes to the middle of the screen, or into the
    // middle of a backdrop that fills it.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // Every input event for this window comes here. This base delivers it the normal Qt way, with
    // the touches shown to the gesture recognisers of the views under the finger; a subclass calls
    // it first and then looks at the event's touches.
    virtual void sendEvent(UIEvent& event);

    // Keeps the on-screen keyboard above the screens put on the window after it, and the alerts
    // above everything.
    void raiseOverlays();

protected:
    void drawRect(const CGRect& rect) override;
    // The screens are fitted to the new height: their views grow, their bars keep to the foot.
    void resizeEvent(QResizeEvent* event) override;

private:
    void installRootView();
    void placeOnScreen();

    QPointer<UIViewController> _root;
    std::unique_ptr<GestureRouting> _gestures;
    std::unique_ptr<ScreenBackdrop> _backdrop;
};
