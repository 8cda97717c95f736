#include "KeyboardDock.h"

#include "NSNotificationCenter.h"
#include "NumberPadView.h"
#include "UIKeyboard.h"
#include "UITextField.h"
#include "UIWindow.h"

#include <QTimer>

KeyboardDock::KeyboardDock(UIWindow* window)
    : QObject(window), _window(window), _pad(new NumberPadView) {
    _pad->setAccessibilityIdentifier(QStringLiteral("numberPad"));
    _pad->setProperty("toolkitKeyboard", true);
    _pad->setParent(window);
    _pad->setFrame(hiddenFrame());
    _pad->hide();
}

KeyboardDock* KeyboardDock::of(UIWindow* window) {
    if (auto* dock = window->findChild<KeyboardDock*>(QString(), Qt::FindDirectChildrenOnly)) {
        return dock;
    }
    return new KeyboardDock(window);
}

void KeyboardDock::editingDidBegin(UITextField* field) {
    UIWindow* window = UIWindow::of(field);
    if (!window) {
        return;
    }
    KeyboardDock* dock = of(window);
    if (field->keyboardType() == UIKeyboardTypeNumberPad) {
        dock->show(field);
    } else {
        // The physical keyboard serves every other field.
        dock->hide();
    }
}

void KeyboardDock::editingDidEnd(UIWindow* window, UITextField* next) {
    if (next && next->keyboardType() == UIKeyboardTypeNumberPad && UIWindow::of(next) == window) {
        return; // the pad stays up for the next field, which brings its own bar
    }
    of(window)->hide();
}

CGRect KeyboardDock::keyboardFrame() const {
    return _showing ? shownFrame() : CGRect{};
}

CGRect KeyboardDock::shownFrame() const {
    const CGRect window = _window->frame();
    return {0, window.height - UIKeyboardNumberPadSize.height, window.width,
            UIKeyboardNumberPadSize.height};
}

CGRect KeyboardDock::hiddenFrame() const {
    const CGRect window = _window->frame();
    return {0, window.height, window.width, UIKeyboardNumberPadSize.height};
}

CGRect KeyboardDock::accessoryFrameAbove(const CGRect& padFrame) const {
    const double height = _accessory ? _accessory->frame().height : 0;
    return {0, padFrame.y - height, padFrame.width, height};
}

void KeyboardDock::post(const QString& name, const CGRect& begin, const CGRect& end) {
    NSNotificationCenter::defaultCenter().postNotification(
        NSNotification(name, nullptr, keyboardUserInfo(begin, end)));
}

void KeyboardDock::show(UITextField* field) {
    if (field != _field) {
        _field = field;
        // A field released while edited ends nothing itself: lower the pad once it is gone.
        connect(field, &QObject::destroyed, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (!_field) {
                    hide();
                }
            });
        });
    }
    if (_showing) {
        placeAccessory(field);
        return;
    }
    land();
    _showing = true;
    const CGRect begin = hiddenFrame();
    const CGRect end = shownFrame();
    post(UIKeyboardWillShowNotification, begin, end);
    if (!_showing) {
        return; // an observer ended the editing
    }
    _pad->setFrame(begin);
    _pad->show();
    placeAccessory(field);
    _window->raiseOverlays();
    slide(end, [this, begin, end] { post(UIKeyboardDidShowNotification, begin, end); });
}

void KeyboardDock::hide() {
    if (!_showing) {
        return;
    }
    land();
    _showing = false;
    _field = nullptr;
    const CGRect begin = shownFrame();
    const CGRect end = hiddenFrame();
    post(UIKeyboardWillHideNotification, begin, end);
    if (_showing) {
        return; // an observer began another field's editing
    }
    slide(end, [this, begin, end] {
        _pad->hide();
        returnAccessory();
        post(UIKeyboardDidHideNotification, begin, end);
    });
}

void KeyboardDock::placeAccessory(UITextField* field) {
    if (_accessory && _accessory == field->inputAccessoryView()) {
        return;
    }
    returnAccessory();
    UIView* bar = field->inputAccessoryView();
    if (!bar) {
        return;
    }
    _accessory = bar;
    _accessoryOwner = field;
    bar->setProperty("toolkitKeyboard", true);
    bar->setParent(_window);
    bar->setFrame(accessoryFrameAbove(_pad->frame()));
    bar->show();
    _window->raiseOverlays();
}

void KeyboardDock::returnAccessory() {
    if (_accessory && _accessoryOwner) {
        _accessory->hide();
        _accessory->setProperty("toolkitKeyboard", false);
        _accessory->setParent(_accessoryOwner);
    }
    _accessory = nullptr;
    _accessoryOwner = nullptr;
}

void KeyboardDock::slide(const CGRect& to, std::function<void()> arrived) {
    const int slide = ++_slide;
    _arrived = std::move(arrived);
    QPointer<KeyboardDock> self(this);
    UIView::animateWithDuration(
        UIKeyboardAnimationDuration,
        [this, to] {
            _pad->setFrame(to);
            if (_accessory) {
                _accessory->setFrame(accessoryFrameAbove(to));
            }
        },
        [self, slide](bool) {
            if (self && self->_slide == slide) {
                self->arrive();
            }
        });
}

void KeyboardDock::land() {
    if (!_arrived) {
        return;
    }
    // Setting the frames outside an animation stops the moves where they were going.
    _pad->setFrame(_pad->frame());
    if (_accessory) {
        _accessory->setFrame(_accessory->frame());
    }
    arrive();
}

void KeyboardDock::arrive() {
    ++_slide;
    auto arrived = std::move(_arrived);
    _arrived = nullptr;
    if (arrived) {
        arrived();
    }
}
