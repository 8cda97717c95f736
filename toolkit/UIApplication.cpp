#include "UIApplication.h"

#include "Accessibility.h"
#include "Layouts.h"
#include "UIApplicationDelegate.h"
#include "UIEvent.h"
#include "UIFont.h"
#include "UIWindow.h"

#include <QWindow>

UIApplication::UIApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Every widget starts in the system font, so that views which set it need no second font.
    QApplication::setFont(UIFont::systemFontOfSize(17).toQFont());
    Accessibility::install();
    connect(this, &QGuiApplication::applicationStateChanged, this,
            &UIApplication::handleApplicationState);
    connect(this, &QCoreApplication::aboutToQuit, this, [this] {
        if (_delegate) {
            _delegate->applicationWillTerminate(this);
        }
    });
}

UIApplication::~UIApplication() {
    _delegate.reset();
}

UIApplication* UIApplication::sharedApplication() {
    return qobject_cast<UIApplication*>(QCoreApplication::instance());
}

bool UIApplication::launch(std::unique_ptr<UIApplicationDelegate> delegate,
                           const QString& mainLayout) {
    _delegate.reset();
    _keyWindow = nullptr;
    _state = UIApplicationStateInactive;
    _delegate = std::move(delegate);
    if (!_delegate) {
        qWarning("UIApplication: no application delegate");
        return false;
    }
    _delegate->setWindow(Layouts::buildWindow(mainLayout));
    const bool launched = _delegate->didFinishLaunchingWithOptions(this, {});
    if (UIWindow* window = _delegate->window()) {
        window->makeKeyAndVisible();
    }
    handleApplicationState(QGuiApplication::applicationState());
    return launched;
}

UIWindow* UIApplication::keyWindow() const {
    return _keyWindow;
}

void UIApplication::setKeyWindow(UIWindow* window) {
    _keyWindow = window;
}

void UIApplication::handleApplicationState(Qt::ApplicationState state) {
    const LifeCycleStep step = lifeCycleStep(_state, state);
    _state = step.state;
    for (LifeCycleCall call : step.calls) {
        if (!_delegate) {
            return;
        }
        switch (call) {
        case LifeCycleCall::WillResignActive:
            _delegate->applicationWillResignActive(this);
            break;
        case LifeCycleCall::DidEnterBackground:
            _delegate->applicationDidEnterBackground(this);
            break;
        case LifeCycleCall::WillEnterForeground:
            _delegate->applicationWillEnterForeground(this);
            break;
        case LifeCycleCall::DidBecomeActive:
            _delegate->applicationDidBecomeActive(this);
            break;
        }
    }
}

bool UIApplication::notify(QObject* receiver, QEvent* event) {
    // Input arrives at the key window's platform window first and is delivered to a widget from
    // there: catching it at that point sees each event once.
    // On a filled screen that is the backdrop's; the touches are then moved into the window.
    if (_keyWindow && receiver && receiver->isWindowType() && UIEvent::isInputEvent(event) &&
        receiver == _keyWindow->window()->windowHandle()) {
        const QPoint origin = _keyWindow->mapTo(_keyWindow->window(), QPoint());
        UIEvent uiEvent(receiver, event,
                        {static_cast<double>(origin.x()), static_cast<double>(origin.y())});
        _keyWindow->sendEvent(uiEvent);
        return uiEvent.wasHandled();
    }
    return QApplication::notify(receiver, event);
}

bool UIApplication::dispatch(QObject* receiver, QEvent* event) {
    return QApplication::notify(receiver, event);
}
