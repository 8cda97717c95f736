#include "UIViewController.h"

#include "Accessibility.h"
#include "Layouts.h"
#include "SegueRegistry.h"
#include "Transition.h"
#include "UINavigationController.h"
#include "UIStoryboardSegue.h"
#include "UIView.h"
#include "UIWindow.h"

UIViewController::UIViewController(const QString& nibName) : _nibName(nibName) {}

UIViewController::~UIViewController() {
    delete _view.data();
}

UIView* UIViewController::view() {
    if (!_view && !_loading) {
        _loading = true;
        loadView();
        if (!_view) {
            const CGRect frame = UIScreen::mainScreen().applicationFrame();
            setView(new UIView({0, 0, frame.width, frame.height}));
        }
        _loading = false;
        viewDidLoad();
    }
    return _view;
}

void UIViewController::setView(UIView* view) {
    if (_view && _view != view) {
        delete _view.data();
    }
    _view = view;
    if (view) {
        // A screen's view takes the touches on it: no control of another screen reaches them.
        view->setProperty("toolkitScreen", true);
    }
    Accessibility::screenViewLoaded(this, view);
}

void UIViewController::loadView() {
    const QString name =
        _nibName.isEmpty() ? QString::fromLatin1(metaObject()->className()) : _nibName;
    setView(Layouts::buildView(name, this));
}

void UIViewController::viewWillAppear(bool) {}

void UIViewController::viewWillDisappear(bool) {}

void UIViewController::didReceiveMemoryWarning() {
    if (_view && !isOnDisplay()) {
        delete _view.data();
        viewDidUnload();
    }
}

bool UIViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) {
    return orientation == UIInterfaceOrientationPortrait;
}

void UIViewController::setTitle(const QString& title) {
    _title = title;
    if (UINavigationController* navigation = navigationController()) {
        navigation->updateNavigationBar();
    }
}

void UIViewController::setEditing(bool editing, bool) {
    _editing = editing;
}

UINavigationController* UIViewController::navigationController() const {
    for (UIViewController* up = _parentController; up; up = up->_parentController) {
        if (auto* navigation = qobject_cast<UINavigationController*>(up)) {
            return navigation;
        }
    }
    return nullptr;
}

void UIViewController::performSegueWithIdentifier(const QString& identifier, QObject* sender) {
    const QString source = QString::fromLatin1(metaObject()->className());
    UIViewController* destination = SegueRegistry::makeDestination(source, identifier);
    if (!destination) {
        qWarning("UIViewController: no segue %s from %s", qUtf8Printable(identifier),
                 qUtf8Printable(source));
        return;
    }
    UIStoryboardSegue segue(identifier, this, destination);
    prepareForSegue(segue, sender);
    if (SegueRegistry::style(source, identifier) == UIStoryboardSegueStyle::Modal) {
        presentViewController(destination, true);
        return;
    }
    UINavigationController* navigation = navigationController();
    if (!navigation) {
        qWarning("UIViewController: segue %s needs a navigation stack", qUtf8Printable(identifier));
        delete destination;
        return;
    }
    navigation->pushViewController(destination, true);
}

void UIViewController::prepareForSegue(UIStoryboardSegue&, QObject*) {}

UIViewController* UIViewController::presentationRoot() {
    UIViewController* root = this;
    while (root->_parentController) {
        root = root->_parentController;
    }
    return root;
}

void UIViewController::presentViewController(UIViewController* controller, bool animated,
                                             std::function<void()> completion) {
    if (!controller) {
        return;
    }
    if (auto* navigation = qobject_cast<UINavigationController*>(presentationRoot());
        navigation && navigation->isTransitioning()) {
        controller->setParent(this); // held until it can be shown
        QPointer<UIViewController> self(this);
        QPointer<UIViewController> presented(controller);
        navigation->whenTransitionEnds([self, presented, animated, completion] {
            if (self && presented) {
                self->presentViewController(presented, animated, completion);
            }
        });
        return;
    }
    UIViewController* presenter = presentationRoot();
    for (;; presenter = presenter->_presented) {
        if (presenter->_presentationsUnderWay > 0) {
            // One presentation at a time: a second tap within the slide opens nothing more.
            qInfo("UIViewController: %s not presented while a presentation or dismissal is under "
                  "way",
                  controller->metaObject()->className());
            controller->deleteLater();
            return;
        }
        if (!presenter->_presented) {
            break;
        }
    }
    UIView* presenterView = presenter->view();
    UIWindow* window = UIWindow::of(presenterView);
    if (!window) {
        qWarning("UIViewController: cannot present over a view that is in no window");
        delete controller;
        return;
    }
    controller->setParent(presenter);
    presenter->_presented = controller;
    controller->_presenting = presenter;
    UIView* shown = controller->view();
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    shown->setParent(window);
    shown->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    shown->setFrame(frame);
    shown->show();
    shown->raise();
    window->raiseOverlays();
    ++presenter->_presentationsUnderWay;
    presenter->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    QPointer<UIViewController> presenterGuard(presenter);
    QPointer<UIViewController> controllerGuard(controller);
    const QPoint below(static_cast<int>(frame.x), static_cast<int>(window->height()));
    Transition::slide(shown, below, frame.toQRect().topLeft(), animated,
                      [presenterGuard, controllerGuard, completion] {
                          if (presenterGuard) {
                              --presenterGuard->_presentationsUnderWay;
                              presenterGuard->endAppearanceTransition();
                          }
                          if (controllerGuard) {
                              controllerGuard->endAppearanceTransition();
                          }
                          if (completion) {
                              completion();
                          }
                      });
}

void UIViewController::dismissViewControllerAnimated(bool animated,
                                                     std::function<void()> completion) {
    UIViewController* presenter = nullptr;
    if (_presented) {
        presenter = this;
    } else if (_presenting) {
        presenter = _presenting;
    } else if (presentationRoot()->_presented) {
        presenter = presentationRoot();
    }
    if (!presenter) {
        return;
    }
    UIViewController* dismissed = presenter->_presented;
    // Whatever the dismissed screen presents goes with it.
    UIViewController* top = dismissed;
    while (top->_presented) {
        top = top->_presented;
    }
    ++presenter->_presentationsUnderWay;
    top->beginAppearanceTransition(false, animated);
    presenter->beginAppearanceTransition(true, animated);
    presenter->_presented = nullptr;
    QPointer<UIViewController> presenterGuard(presenter);
    QPointer<UIViewController> dismissedGuard(dismissed);
    QPointer<UIViewController> topGuard(top);
    UIView* view = top->view();
    const QPoint from = view->pos();
    const UIWindow* window = UIWindow::of(view);
    const QPoint below(from.x(), window ? window->height() : 480);
    Transition::slide(view, from, below, animated, [=] {
        if (topGuard) {
            topGuard->endAppearanceTransition();
        }
        if (presenterGuard) {
            --presenterGuard->_presentationsUnderWay;
            presenterGuard->endAppearanceTransition();
        }
        if (dismissedGuard) {
            dismissedGuard->view()->hide();
            dismissedGuard->_presenting = nullptr;
            dismissedGuard->deleteLater();
        }
        if (completion) {
            completion();
        }
    });
}

void UIViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing && !isOnDisplay()) {
        _appearance = Appearance::Appearing;
        _appearanceAnimated = animated;
        viewWillAppear(animated);
    } else if (!appearing && isOnDisplay()) {
        _appearance = Appearance::Disappearing;
        _appearanceAnimated = animated;
        viewWillDisappear(animated);
    }
}

void UIViewController::endAppearanceTransition() {
    if (_appearance == Appearance::Appearing) {
        _appearance = Appearance::Appeared;
        Accessibility::screenDidAppear(this);
        viewDidAppear(_appearanceAnimated);
    } else if (_appearance == Appearance::Disappearing) {
        _appearance = Appearance::Disappeared;
        viewDidDisappear(_appearanceAnimated);
    }
}
