#include "UIWindow.h"

#include "Clock.h"
#include "GestureRouting.h"
#include "ScreenBackdrop.h"
#include "UIApplication.h"
#include "UIEvent.h"
#include "UIFont.h"
#include "UIScreen.h"
#include "UIViewController.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QTimer>

UIWindow::UIWindow() : UIWindow(UIScreen::mainScreen().bounds()) {}

UIWindow::UIWindow(const CGRect& frame)
    : UIView(frame), _gestures(std::make_unique<GestureRouting>()) {
    // A shell may make the window taller (the screens grow with it), never narrower or shorter
    // than the point screen it was made for.
    setFixedWidth(static_cast<int>(frame.width));
    setMinimumHeight(static_cast<int>(frame.height));
    setBackgroundColor(UIColor::blackColor());
    setWindowTitle(QGuiApplication::applicationDisplayName());
    // The status bar's clock shows minutes: a look twice a minute keeps it right.
    auto* clockTick = new QTimer(this);
    connect(clockTick, &QTimer::timeout, this, [this] {
        update(0, 0, width(), static_cast<int>(UIScreen::mainScreen().applicationFrame().y));
    });
    clockTick->start(30'000);
}

UIWindow::~UIWindow() {
    if (auto* application = UIApplication::sharedApplication();
        application && application->keyWindow() == this) {
        application->setKeyWindow(nullptr);
    }
    if (_backdrop) {
        setParent(nullptr); // the backdrop goes; this window is its owner's
    }
}

UIWindow* UIWindow::of(const QWidget* view) {
    for (const QWidget* widget = view; widget; widget = widget->parentWidget()) {
        if (auto* window = qobject_cast<UIWindow*>(const_cast<QWidget*>(widget))) {
            return window;
        }
    }
    return nullptr;
}

void UIWindow::setRootViewController(UIViewController* controller) {
    if (controller == _root) {
        return;
    }
    UIViewController* previous = _root;
    if (previous && isVisible()) {
        previous->beginAppearanceTransition(false, false);
        previous->endAppearanceTransition();
    }
    if (previous && previous->parent() == this) {
        if (previous->isViewLoaded()) {
            previous->view()->hide();
        }
        previous->deleteLater();
    }
    if (controller) {
        if (auto* holder = qobject_cast<UIWindow*>(controller->parent());
            holder && holder != this) {
            holder->_root = nullptr;
        }
        controller->setParent(this);
    }
    _root = controller;
    if (_root && isVisible()) {
        installRootView();
        _root->beginAppearanceTransition(true, false);
        _root->endAppearanceTransition();
    }
}

void UIWindow::placeOnScreen() {
    const UIApplication* application = UIApplication::sharedApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!application || !application->screenFit() || !screen) {
        return;
    }
    if (application->screenFit()->fullScreen) {
        if (!_backdrop) {
            _backdrop = std::make_unique<ScreenBackdrop>();
            _backdrop->setWindowTitle(windowTitle());
            setParent(_backdrop.get());
        }
        // Without a window manager a full-screen request alone leaves the size to chance.
        _backdrop->setGeometry(screen->geometry());
        return;
    }
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void UIWindow::installRootView() {
    UIView* view = _root->view();
    view->setParent(this);
    view->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    view->setFrame({frame.x, frame.y, frame.width, frame.height});
    view->show();
    raiseOverlays();
}

void UIWindow::makeKeyAndVisible() {
    if (auto* application = UIApplication::sharedApplication()) {
        application->setKeyWindow(this);
    }
    const bool wasVisible = isVisible();
    if (_root) {
        installRootView();
    }
    if (!wasVisible) {
        placeOnScreen();
    }
    show();
    QWidget* topLevel = window();
    if (_backdrop) {
        _backdrop->showFullScreen();
    }
    topLevel->activateWindow();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        topLevel->raise(); // offscreen has no stacking, and says so on every call
    }
    if (!wasVisible && _root) {
        _root->beginAppearanceTransition(true, false);
        _root->endAppearanceTransition();
    }
}

bool UIWindow::isKeyWindow() const {
    auto* application = UIApplication::sharedApplication();
    return application && application->keyWindow() == this;
}

void UIWindow::sendEvent(UIEvent& event) {
    _gestures->route(this, event);
}

void UIWindow::raiseOverlays() {
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (const char* layer : {"toolkitKeyboard", "toolkitOverlay"}) {
        for (QWidget* child : children) {
            if (child->property(layer).toBool()) {
                child->raise();
            }
        }
    }
}

void UIWindow::resizeEvent(QResizeEvent* event) {
    if (isKeyWindow() && !_backdrop) {
        UIScreen::setHeight(height());
    }
    UIView::resizeEvent(event);
}

void UIWindow::drawRect(const CGRect& rect) {
    // The status bar: the time of day on black, as on the handheld.
    QPainter* painter = UIGraphicsGetCurrentContext();
    const QRectF bar(0, 0, rect.width, UIScreen::mainScreen().applicationFrame().y);
    // The window is painted under every view that repaints; the bar only when it is uncovered.
    // The clip is in the device's pixels, where the window may be scaled and lie on a backdrop.
    const QRegion painted = painter->paintEngine()->systemClip();
    if (!painted.isEmpty() &&
        !painted.intersects(painter->deviceTransform().mapRect(bar).toAlignedRect())) {
        return;
    }
    painter->fillRect(bar, Qt::black);
    painter->setPen(QColor(0xe8, 0xe8, 0xe8));
    painter->setFont(UIFont::systemFontOfSize(12).toQFont());
    painter->drawText(bar, Qt::AlignCenter, Clock::now().toString(QStringLiteral("HH:mm")));
}
