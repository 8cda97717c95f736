#include "UINavigationController.h"

#include "Transition.h"
#include "UIButton.h"
#include "UINavigationBar.h"
#include "UIView.h"

UINavigationController::UINavigationController(UIViewController* rootViewController) {
    if (rootViewController) {
        rootViewController->setParent(this);
        rootViewController->setParentViewController(this);
        _stack.append(rootViewController);
    }
}

QList<UIViewController*> UINavigationController::viewControllers() const {
    QList<UIViewController*> controllers;
    for (const auto& controller : _stack) {
        if (controller) {
            controllers.append(controller);
        }
    }
    return controllers;
}

UIViewController* UINavigationController::topViewController() const {
    const auto controllers = viewControllers();
    return controllers.isEmpty() ? nullptr : controllers.last();
}

UIViewController* UINavigationController::visibleViewController() const {
    UIViewController* top = topViewController();
    if (presentedViewController()) {
        return presentedViewController();
    }
    return top;
}

void UINavigationController::loadView() {
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    auto* root = new UIView({0, 0, frame.width, frame.height});
    root->setBackgroundColor(UIColor::whiteColor());
    _content = new UIView({0, 0, frame.width, frame.height});
    _content->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    root->addSubview(_content);
    _bar = new UINavigationBar({0, 0, frame.width, UINavigationBar::height});
    _bar->backButton()->addTarget(
        this, [this](QObject*) { popViewControllerAnimated(true); }, UIControlEventTouchUpInside);
    root->addSubview(_bar);
    setView(root);
    _bar->setVisible(!_barHidden);
    if (UIViewController* top = topViewController()) {
        UIView* topView = top->view();
        _content->addSubview(topView);
    }
    layoutContent();
    updateNavigationBar();
}

UINavigationBar* UINavigationController::navigationBar() {
    view();
    return _bar;
}

CGRect UINavigationController::contentFrame() const {
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    const double top = _barHidden ? 0 : UINavigationBar::height;
    return {0, top, frame.width, frame.height - top};
}

void UINavigationController::layoutContent() {
    if (!_content) {
        return;
    }
    const CGRect frame = contentFrame();
    _content->setFrame(frame);
    if (UIViewController* top = topViewController(); top && top->isViewLoaded()) {
        top->view()->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
        top->view()->setFrame({0, 0, frame.width, frame.height});
    }
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool) {
    _barHidden = hidden;
    if (_bar) {
        _bar->setVisible(!hidden);
        layoutContent();
    }
}

void UINavigationController::updateNavigationBar() {
    if (!_bar) {
        return;
    }
    const auto controllers = viewControllers();
    _bar->setTitle(controllers.isEmpty() ? QString() : controllers.last()->title());
    QString back;
    if (controllers.size() > 1) {
        back = controllers.at(controllers.size() - 2)->title();
        if (back.isEmpty()) {
            back = QStringLiteral("Tilbage");
        }
    }
    _bar->setBackTitle(back);
}

void UINavigationController::pushViewController(UIViewController* controller, bool animated) {
    if (!controller || _stack.contains(controller)) {
        return;
    }
    UIViewController* from = topViewController();
    controller->setParent(this);
    controller->setParentViewController(this);
    _stack.append(controller);
    transition(from, true, animated, {});
}

UIViewController* UINavigationController::popViewControllerAnimated(bool animated) {
    const auto controllers = viewControllers();
    if (controllers.size() < 2) {
        return nullptr;
    }
    UIViewController* from = controllers.last();
    _stack.removeAll(from);
    transition(from, false, animated, {from});
    return from;
}

QList<UIViewController*> UINavigationController::popToRootViewControllerAnimated(bool animated) {
    const auto controllers = viewControllers();
    if (controllers.size() < 2) {
        return {};
    }
    const QList<UIViewController*> released = controllers.mid(1);
    _stack = {controllers.first()};
    transition(controllers.last(), false, animated, released);
    return released;
}

void UINavigationController::transition(UIViewController* from, bool forward, bool animated,
                                        QList<UIViewController*> released) {
    UIViewController* to = topViewController();
    updateNavigationBar();
    if (!_content || !isOnDisplay()) {
        // Off display nothing slides; the new top shows when the stack does.
        if (from && from->isViewLoaded() && from != to) {
            from->view()->hide();
        }
        if (_content && to) {
            _content->addSubview(to->view());
            layoutContent();
        }
        for (UIViewController* gone : released) {
            gone->deleteLater();
        }
        return;
    }
    ++_transitions;
    if (from) {
        from->beginAppearanceTransition(false, animated);
    }
    UIView* toView = to->view();
    _content->addSubview(toView);
    layoutContent();
    toView->show();
    toView->raise();
    to->beginAppearanceTransition(true, animated);
    const int width = static_cast<int>(contentFrame().width);
    QPointer<UIViewController> fromGuard(from);
    QPointer<UIViewController> toGuard(to);
    QList<QPointer<UIViewController>> releasedGuards;
    for (UIViewController* gone : released) {
        releasedGuards.append(gone);
    }
    if (from && from->isViewLoaded()) {
        Transition::slide(from->view(), {0, 0}, {forward ? -width / 3 : width, 0}, animated, {});
        if (!forward) {
            from->view()->raise();
        }
    }
    Transition::slide(toView, {forward ? width : -width / 3, 0}, {0, 0}, animated,
                      [this, fromGuard, toGuard, releasedGuards] {
                          --_transitions;
                          if (fromGuard && fromGuard != topViewController()) {
                              if (fromGuard->isViewLoaded()) {
                                  fromGuard->view()->hide();
                                  fromGuard->view()->move(0, 0);
                              }
                              fromGuard->endAppearanceTransition();
                          }
                          if (toGuard) {
                              toGuard->endAppearanceTransition();
                          }
                          for (const auto& gone : releasedGuards) {
                              if (gone) {
                                  gone->setParentViewController(nullptr);
                                  gone->deleteLater();
                              }
                          }
                          if (_transitions == 0) {
                              std::vector<std::function<void()>> pending;
                              pending.swap(_afterTransition);
                              for (const auto& action : pending) {
                                  action();
                              }
                          }
                      });
}

void UINavigationController::whenTransitionEnds(std::function<void()> action) {
    if (!isTransitioning()) {
        action();
        return;
    }
    _afterTransition.push_back(std::move(action));
}

void UINavigationController::viewWillAppear(bool animated) {
    if (UIViewController* top = topViewController()) {
        top->beginAppearanceTransition(true, animated);
    }
}

void UINavigationController::viewDidAppear(bool) {
    if (UIViewController* top = topViewController()) {
        top->endAppearanceTransition();
    }
}

void UINavigationController::viewWillDisappear(bool animated) {
    if (UIViewController* top = topViewController()) {
        top->beginAppearanceTransition(false, animated);
    }
}

void UINavigationController::viewDidDisappear(bool) {
    if (UIViewController* top = topViewController()) {
        top->endAppearanceTransition();
    }
}
