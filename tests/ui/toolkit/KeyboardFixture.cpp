#include "KeyboardFixture.h"

#include "NSNotificationCenter.h"
#include "UIKeyboard.h"
#include "UIScreen.h"

bool JournalDelegate::textFieldShouldBeginEditing(UITextField* field) {
    _journal.append(field->accessibilityIdentifier() + QStringLiteral(" shouldBegin"));
    return true;
}

void JournalDelegate::textFieldDidBeginEditing(UITextField* field) {
    _journal.append(field->accessibilityIdentifier() + QStringLiteral(" didBegin"));
}

bool JournalDelegate::textFieldShouldEndEditing(UITextField* field) {
    _journal.append(field->accessibilityIdentifier() + QStringLiteral(" shouldEnd"));
    return true;
}

void JournalDelegate::textFieldDidEndEditing(UITextField* field) {
    _journal.append(field->accessibilityIdentifier() + QStringLiteral(" didEnd"));
}

bool JournalDelegate::shouldChangeCharactersInRange(UITextField* field, NSRange range,
                                                    const QString& replacement) {
    _journal.append(QStringLiteral("%1 change %2,%3 \"%4\"")
                        .arg(field->accessibilityIdentifier())
                        .arg(range.location)
                        .arg(range.length)
                        .arg(replacement));
    return true;
}

bool JournalDelegate::textFieldShouldReturn(UITextField* field) {
    _journal.append(field->accessibilityIdentifier() + QStringLiteral(" shouldReturn"));
    return true;
}

void KeyboardTest::SetUp() {
    auto* screen = new UIViewController;
    auto* view = new UIView(UIScreen::mainScreen().applicationFrame());
    view->setBackgroundColor(UIColor::whiteColor());
    auto add = [&](const QString& name, const CGRect& frame, UIKeyboardType type) {
        auto* entry = new UITextField(frame);
        entry->setAccessibilityIdentifier(name);
        entry->setBorderStyle(UITextBorderStyleRoundedRect);
        entry->setKeyboardType(type);
        entry->setDelegate(&delegate);
        entry->addTarget(
            &observer,
            [this, name](QObject*) { journal.append(name + QStringLiteral(" DidBegin")); },
            UIControlEventEditingDidBegin);
        entry->addTarget(
            &observer, [this, name](QObject*) { journal.append(name + QStringLiteral(" DidEnd")); },
            UIControlEventEditingDidEnd);
        if (type == UIKeyboardTypeNumberPad) {
            auto* bar = new UIView({0, 0, 320, 44});
            bar->setBackgroundColor(UIColor::grayColor());
            auto* done = new UIButton(UIButtonTypeRoundedRect, {250, 7, 60, 30});
            done->setTitle(QStringLiteral("Færdig"), UIControlStateNormal);
            done->setAccessibilityIdentifier(name + QStringLiteral("Done"));
            done->addTarget(
                &observer,
                [this, name](QObject*) { journal.append(name + QStringLiteral(" bar")); },
                UIControlEventTouchUpInside);
            bar->addSubview(done);
            entry->setInputAccessoryView(bar);
        }
        view->addSubview(entry);
    };
    add(QStringLiteral("first"), {20, 20, 120, 31}, UIKeyboardTypeNumberPad);
    add(QStringLiteral("second"), {180, 20, 120, 31}, UIKeyboardTypeNumberPad);
    add(QStringLiteral("plain"), {20, 70, 280, 31}, UIKeyboardTypeDefault);
    auto* low = new UIButton(UIButtonTypeRoundedRect, {20, 380, 280, 40});
    low->setAccessibilityIdentifier(QStringLiteral("low"));
    view->addSubview(low);
    screen->setView(view);

    for (const QString& name : {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification,
                                UIKeyboardWillHideNotification, UIKeyboardDidHideNotification}) {
        QString shortName = name;
        shortName.remove(QStringLiteral("UIKeyboard")).remove(QStringLiteral("Notification"));
        NSNotificationCenter::defaultCenter().addObserver(
            &observer,
            [this, shortName](const NSNotification& note) {
                journal.append(QStringLiteral("%1 %2 -> %3")
                                   .arg(shortName, frameText(keyboardFrameBegin(note)),
                                        frameText(keyboardFrameEnd(note))));
            },
            name);
    }
    window = std::make_unique<UIWindow>(UIScreen::mainScreen().bounds());
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    driver = std::make_unique<TouchDriver>(window.get());
    TouchDriver::settle();
}

void KeyboardTest::TearDown() {
    NSNotificationCenter::defaultCenter().removeObserver(&observer);
    driver.reset();
    window.reset();
    UIView::setAnimationsEnabled(false);
}

UITextField* KeyboardTest::field(const QString& name) const {
    return driver->find<UITextField>(name);
}

QStringList KeyboardTest::takeJournal() {
    QStringList taken;
    taken.swap(journal);
    return taken;
}

QString KeyboardTest::frameText(const CGRect& frame) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(frame.x)
        .arg(frame.y)
        .arg(frame.width)
        .arg(frame.height);
}
