#pragma once

#include "UIViewController.h"

#include <QList>

#include <functional>
#include <vector>

class UINavigationBar;

// A stack of screens: the top one shows under the navigation bar (which can be hidden). Pushing
// slides the new screen in from the right, popping slides back. The stack owns its screens; one
// that is popped is released once the slide has ended.
class UINavigationController : public UIViewController {
    Q_OBJECT
public:
    explicit UINavigationController(UIViewController* rootViewController);

    void pushViewController(UIViewController* controller, bool animated);
    // Both return what leaves the stack (released after the slide); nothing when at the root.
    UIViewController* popViewControllerAnimated(bool animated);
    QList<UIViewController*> popToRootViewControllerAnimated(bool animated);

    QList<UIViewController*> viewControllers() const;
    UIViewController* topViewController() const;
    UIViewController* visibleViewController() const;

    UINavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return _barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated);

    bool isTransitioning() const { return _transitions > 0; }
    // Runs `action` once the slide under way has ended (at once when none is): a screen that
    // presents another while it is being pushed does so when it is in place.
    void whenTransitionEnds(std::function<void()> action);
    void updateNavigationBar();

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    CGRect contentFrame() const;
    void layoutContent();
    // Slides from `from` to the new top screen; `forward` for a push.
    void transition(UIViewController* from, bool forward, bool animated,
                    QList<UIViewController*> released);

    QList<QPointer<UIViewController>> _stack;
    UINavigationBar* _bar = nullptr;
    UIView* _content = nullptr;
    bool _barHidden = false;
    int _transitions = 0;
    std::vector<std::function<void()>> _afterTransition;
};
