// The reporting screen while the number pad is up: the view moves up so that the competitor rows
// stay above the pad, and the competitor table gets room at its bottom when its rows do not fit.

#include "PrisIndberetningViewController.h"

#include "KeyboardGeometry.h"
#include "Layouts.h"
#include "NSNotificationCenter.h"
#include "UIKeyboard.h"
#include "UIScreen.h"
#include "UITableView.h"
#include "UITextField.h"
#include "UIToolbar.h"

#include <TraceLog.h>

namespace {

constexpr double keyboardMoveSeconds = 0.3;

void moveViewTo(UIView* view, double y) {
    UIView::animateWithDuration(keyboardMoveSeconds, [view, y] {
        CGRect frame = view->frame();
        frame.y = y;
        view->setFrame(frame);
    });
}

} // namespace

void PrisIndberetningViewController::registerForKeyboardNotifications() {
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    // Each load registers again; the earlier registrations go first, so that a notice reaches
    // each handler once however often the screen was loaded.
    for (const QString& name : {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification,
                                UIKeyboardWillHideNotification, UIKeyboardDidHideNotification}) {
        center.removeObserver(this, name);
    }
    center.addObserver(this, &PrisIndberetningViewController::keyboardWillShow,
                       UIKeyboardWillShowNotification);
    center.addObserver(this, &PrisIndberetningViewController::keyboardWasShown,
                       UIKeyboardDidShowNotification);
    center.addObserver(this, &PrisIndberetningViewController::keyboardWillHide,
                       UIKeyboardWillHideNotification);
    center.addObserver(this, &PrisIndberetningViewController::keyboardDidHide,
                       UIKeyboardDidHideNotification);
}

void PrisIndberetningViewController::registerForKeyboardWillShow() {
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    center.removeObserver(this, UIKeyboardWillShowNotification);
    center.addObserver(this, &PrisIndberetningViewController::keyboardWillShow,
                       UIKeyboardWillShowNotification);
}

void PrisIndberetningViewController::keyboardWillShow(const NSNotification& notification) {
    const double keyboardHeight = keyboardFrameBegin(notification).height;
    const double toolbarHeight = _toolbar ? _toolbar->frame().height : 0;
    moveViewTo(view(), viewYForKeyboard(keyboardHeight, toolbarHeight));
}

void PrisIndberetningViewController::keyboardWasShown(const NSNotification& notification) {
    if (!_competitorView) {
        return;
    }
    const std::optional<double> inset = competitorBottomInset(
        UIScreen::mainScreen().applicationFrame().height, keyboardFrameBegin(notification).height,
        _competitorView->contentSize().height, _competitorView->frame().height);
    if (inset) {
        const UIEdgeInsets insets{0, 0, *inset, 0};
        _competitorView->setContentInset(insets);
        _competitorView->setScrollIndicatorInsets(insets);
    }
}

void PrisIndberetningViewController::keyboardWillHide(const NSNotification&) {
    qCInfo(traceLog, "%s", "-[PrisIndberetningViewController keyboardWillHide:]");
    moveViewTo(view(), 0);
}

void PrisIndberetningViewController::keyboardDidHide(const NSNotification&) {
    qCInfo(traceLog, "%s", "-[PrisIndberetningViewController keyboardDidHide:]");
    if (_competitorView) {
        _competitorView->setContentInset({});
        _competitorView->setScrollIndicatorInsets({});
    }
}

void PrisIndberetningViewController::giveNumberPadBar(UITextField* field) {
    if (!field->inputAccessoryView()) {
        field->setInputAccessoryView(
            Layouts::buildView(QStringLiteral("numpadAccessoryView"), this));
    }
}

void PrisIndberetningViewController::doneButton(QObject*) {
    if (_refTextField) {
        _refTextField->resignFirstResponder();
    }
}
