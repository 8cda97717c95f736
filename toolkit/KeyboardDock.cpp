#include "KeyboardDock.h"

#include "NSNotificationCenter.h"
#include "NumberPadView.h"
#include "TextKeyboardView.h"
#include "UIKeyboard.h"
#include "UITextField.h"
#include "UIWindow.h"

#include <QTimer>

KeyboardDock::KeyboardDock(UIWindow* window) : QObject(window), _window(window) {}

KeyboardView* KeyboardDock::keyboardForType(UIKeyboardType type) {
    if (KeyboardView* made = _keyboards.value(type)) {
        return made;
    }
    KeyboardView* keyboard = nullptr;
    CGSize size = UIKeyboardTextSize;
    if (type == UIKeyboardTypeNumberPad) {
        keyboard = new NumberPadView;
        keyboard->setAccessibilityIdentifier(QStringLiteral("numberPad"));
        size = UIKeyboardNumberPadSize;
    } else {
        keyboard = new TextKeyboardView;
        keyboard->setAccessibilityIdentifier(QStringLiteral("textKeyboard"));
    }
    keyboard->setInputSource([this]() -> UIKeyInput* { return _field.data(); });
    keyboard->setProperty("toolkitKeyboard", true);
    keyboard->setParent(_window);
    // Up or down, a keyboard keeps to the window's bottom edge when the window is resized.
    keyboard->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
    const CGRect window = _window->frame();
    keyboard->setFrame({0, window.height, window.width, size.height});
    keyboard->hide();
    _keyboards.insert(type, keyboard);
    return keyboard;
}

KeyboardView* KeyboardDock::keyboard() const {
    return _showing ? _current : nullptr;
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
    of(window)->show(field);
}

void KeyboardDock::editingDidEnd(UIWindow* window, UITextField* next) {
    if (next && UIWindow::of(next) == window) {
        return; // the keyboard stays up for the next field, which brings its own bar
    }
    of(window)->hide();
}

CGRect KeyboardDock::keyboardFrame() const {
    return _showing ? shownFrame(_accessory) : CGRect{};
}

double KeyboardDock::keyboardHeight() const {
    return _current ? _current->frame().height : UIKeyboardNumberPadSize.height;
}

// The one rule for the keyboard's frame as the dock reports it, in the notices and in
// keyboardFrame(): the keyboard view together with the input accessory view directly above it.
// A screen that moves out of the reported frame's way thus clears the bar as well as the keys.
double KeyboardDock::reportedHeight(const UIView* accessory) const {
    return keyboardHeight() + (accessory ? accessory->frame().height : 0);
}

CGRect KeyboardDock::shownFrame(const UIView* accessory) const {
    const CGRect window = _window->frame();
    const double height = reportedHeight(accessory);
    return {0, window.height - height, window.width, height};
}

CGRect KeyboardDock::hiddenFrame(const UIView* accessory) const {
    const CGRect window = _window->frame();
    return {0, window.height, window.width, reportedHeight(accessory)};
}

void KeyboardDock::layOut(const CGRect& frame) {
    const double height = keyboardHeight();
    const CGRect keys{frame.x, frame.y + frame.height - height, frame.width, height};
    _current->setFrame(keys);
    if (_accessory) {
        _accessory->setFrame(accessoryFrameAbove(keys));
    }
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
    const bool newInput = field != _field;
    if (newInput) {
        _field = field;
        // A field released while edited ends nothing itself: lower the keyboard once it is gone.
        disconnect(_fieldGone);
        _fieldGone = connect(field, &QObject::destroyed, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (!_field) {
                    hide();
                }
            });
        });
    }
    KeyboardView* wanted = keyboardForType(field->keyboardType());
    if (_showing && wanted != _current) {
        swap(wanted);
        if (_showing && _field == field) {
            placeAccessory(field);
        }
        return;
    }
    if (_showing) {
        if (newInput) {
            wanted->prepareFor(*field);
        }
        placeAccessory(field);
        return;
    }
    land();
    if (_current && _current != wanted) {
        _current->hide();
    }
    _current = wanted;
    wanted->prepareFor(*field);
    _showing = true;
    UIView* bar = field->inputAccessoryView();
    const CGRect begin = hiddenFrame(bar);
    const CGRect end = shownFrame(bar);
    post(UIKeyboardWillShowNotification, begin, end);
    if (!_showing) {
        return; // an observer ended the editing
    }
    placeAccessory(field);
    layOut(begin);
    wanted->show();
    _window->raiseOverlays();
    slide(end, [this, begin, end] { post(UIKeyboardDidShowNotification, begin, end); });
}

void KeyboardDock::swap(KeyboardView* wanted) {
    land();
    const CGRect begin = shownFrame(_accessory);
    KeyboardView* previous = _current;
    _current = wanted;
    if (_field) {
        wanted->prepareFor(*_field);
    }
    const CGRect end = shownFrame(_field ? _field->inputAccessoryView() : _accessory.data());
    layOut(end);
    wanted->show();
    previous->hide();
    _window->raiseOverlays();
    post(UIKeyboardWillShowNotification, begin, end);
    if (_showing && _current == wanted) {
        post(UIKeyboardDidShowNotification, begin, end);
    }
}

void KeyboardDock::hide() {
    if (!_showing) {
        return;
    }
    land();
    _showing = false;
    _field = nullptr;
    const CGRect begin = shownFrame(_accessory);
    const CGRect end = hiddenFrame(_accessory);
    post(UIKeyboardWillHideNotification, begin, end);
    if (_showing) {
        return; // an observer began another field's editing
    }
    QPointer<KeyboardView> going = _current;
    slide(end, [this, going, begin, end] {
        if (going) {
            going->hide();
        }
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
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
    bar->setFrame(accessoryFrameAbove(_current->frame()));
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
        UIKeyboardAnimationDuration, [this, to] { layOut(to); },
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
    _current->setFrame(_current->frame());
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
