#include "TouchDriver.h"

#include "FrameAnimation.h"
#include "KeyboardDock.h"
#include "NumberPadView.h"
#include "Transition.h"
#include "UIApplication.h"
#include "UIBarButtonItem.h"
#include "UIButton.h"
#include "UILabel.h"
#include "UITableView.h"
#include "UITableViewCell.h"
#include "UITextField.h"
#include "UITextView.h"
#include "UIToolbar.h"
#include "UIWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>

TouchDriver::TouchDriver(UIWindow* window) : _window(window) {}

UIWindow* TouchDriver::window() const {
    if (_window) {
        return _window;
    }
    auto* application = UIApplication::sharedApplication();
    return application ? application->keyWindow() : nullptr;
}

UIView* TouchDriver::find(const QString& identifier) const {
    UIWindow* shown = window();
    if (!shown) {
        return nullptr;
    }
    const QList<UIView*> candidates = shown->findChildren<UIView*>(identifier);
    for (UIView* view : candidates) {
        if (view->isVisible()) {
            return view;
        }
    }
    return nullptr;
}

QPoint TouchDriver::windowPointOf(const UIView* view) const {
    return view->mapTo(window(), view->rect().center());
}

bool TouchDriver::isHittable(const UIView* view, QPoint point) const {
    QWidget* hit = window()->childAt(point);
    return hit && (hit == view || view->isAncestorOf(hit));
}

bool TouchDriver::tap(UIView* view) {
    if (!view || !window() || !view->isVisible() || view->window() != window()) {
        qWarning("TouchDriver: %s is not on display",
                 view ? qUtf8Printable(view->accessibilityIdentifier()) : "(none)");
        return false;
    }
    const QPoint point = windowPointOf(view);
    if (!isHittable(view, point)) {
        qWarning("TouchDriver: %s is covered", qUtf8Printable(view->accessibilityIdentifier()));
        return false;
    }
    tapAt({static_cast<double>(point.x()), static_cast<double>(point.y())});
    return true;
}

bool TouchDriver::tap(const QString& identifier) {
    UIView* view = find(identifier);
    if (!view) {
        qWarning("TouchDriver: no view %s on display", qUtf8Printable(identifier));
        return false;
    }
    return tap(view);
}

bool TouchDriver::tapBarButton(UIBarButtonItem* item) {
    auto* toolbar = item ? qobject_cast<UIToolbar*>(item->parent()) : nullptr;
    return toolbar && tap(toolbar->buttonForItem(item));
}

void TouchDriver::tapAt(CGPoint windowPoint) {
    QWindow* handle = window() ? window()->windowHandle() : nullptr;
    if (!handle) {
        return;
    }
    const QPoint point(static_cast<int>(windowPoint.x), static_cast<int>(windowPoint.y));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, point);
}

QPointingDevice* TouchDriver::touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

bool TouchDriver::touch(UIView* view) {
    if (!view || !view->isVisible() || !window() || !window()->windowHandle()) {
        return false;
    }
    const QPoint point = windowPointOf(view);
    if (!isHittable(view, point)) {
        return false;
    }
    QTest::touchEvent(window()->windowHandle(), touchScreen()).press(0, point);
    QTest::touchEvent(window()->windowHandle(), touchScreen()).release(0, point);
    return true;
}

void TouchDriver::drag(CGPoint from, CGPoint to, int steps) {
    QWindow* handle = window() ? window()->windowHandle() : nullptr;
    if (!handle) {
        return;
    }
    const QPoint start(static_cast<int>(from.x), static_cast<int>(from.y));
    const QPoint end(static_cast<int>(to.x), static_cast<int>(to.y));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = start + (end - start) * step / steps;
        // A move with the button held: QTest's mouseMove carries no buttons on a QWindow.
        QMouseEvent move(QEvent::MouseMove, at, handle->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&move);
        QCoreApplication::sendEvent(handle, &move);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, end);
}

void TouchDriver::type(const QString& text) {
    QWindow* handle = window() ? window()->windowHandle() : nullptr;
    if (!handle) {
        return;
    }
    for (QChar unit : text) {
        const auto key = static_cast<Qt::Key>(unit.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, handle, key, QString(unit), Qt::NoModifier);
    }
}

void TouchDriver::pressKey(int key) {
    QWindow* handle = window() ? window()->windowHandle() : nullptr;
    if (handle) {
        QTest::sendKeyEvent(QTest::Click, handle, static_cast<Qt::Key>(key), QString(),
                            Qt::NoModifier);
    }
}

bool TouchDriver::tapAlertButton(const QString& title) {
    UIWindow* shown = window();
    if (!shown) {
        return false;
    }
    const QList<UIButton*> buttons = shown->findChildren<UIButton*>(QStringLiteral("alertButton"));
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        UIButton* button = *it;
        if (button->isVisible() && button->titleForState(UIControlStateNormal) == title &&
            isHittable(button, windowPointOf(button))) {
            tap(button);
            settle();
            return true;
        }
    }
    qWarning("TouchDriver: no alert with the button %s", qUtf8Printable(title));
    return false;
}

QString TouchDriver::textOf(const UIView* view) {
    if (const auto* label = qobject_cast<const UILabel*>(view)) {
        return label->text();
    }
    if (const auto* field = qobject_cast<const UITextField*>(view)) {
        return field->text();
    }
    if (const auto* button = qobject_cast<const UIButton*>(view)) {
        return button->currentTitle();
    }
    if (const auto* textView = qobject_cast<const UITextView*>(view)) {
        return textView->text();
    }
    return {};
}

QList<QStringList> TouchDriver::rows(const UITableView* table) {
    QList<QStringList> shown;
    if (!table) {
        return shown;
    }
    for (const UITableViewCell* cell : table->visibleCells()) {
        QStringList texts;
        for (const UIView* view : cell->findChildren<UIView*>()) {
            const QString text = textOf(view);
            if (view->isVisibleTo(cell) && !text.isEmpty()) {
                texts.append(text);
            }
        }
        shown.append(texts);
    }
    return shown;
}

void TouchDriver::settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TouchDriver::waitForTransitions(std::chrono::milliseconds timeout) {
    QDeadlineTimer deadline(timeout);
    QTimer tick;
    tick.start(5);
    while (Transition::isRunning() || FrameAnimation::isRunning()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    settle();
    return true;
}

bool TouchDriver::grab(const QString& pngPath) const {
    UIWindow* shown = window();
    return shown && shown->grab().save(pngPath, "PNG");
}

bool TouchDriver::tapNumberPadKey(const QString& label) {
    UIWindow* shown = window();
    KeyboardDock* dock = shown ? KeyboardDock::of(shown) : nullptr;
    UIButton* key = dock && dock->isShowing() ? dock->numberPad()->keyWithLabel(label) : nullptr;
    if (!key) {
        qWarning("TouchDriver: no number pad key %s on display", qUtf8Printable(label));
        return false;
    }
    return tap(key);
}

bool TouchDriver::typeOnNumberPad(const QString& digits) {
    for (QChar digit : digits) {
        if (!tapNumberPadKey(QString(digit))) {
            return false;
        }
    }
    return true;
}

bool TouchDriver::isKeyboardShowing() const {
    UIWindow* shown = window();
    return shown && KeyboardDock::of(shown)->isShowing();
}

CGRect TouchDriver::keyboardFrame() const {
    UIWindow* shown = window();
    return shown ? KeyboardDock::of(shown)->keyboardFrame() : CGRect{};
}
