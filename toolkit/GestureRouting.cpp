/*
 * Leads each event of a window past the gesture recognisers and on to the views. When a touch
 * begins, route() fixes the recognisers in _tracking and the offset in _shift, and both hold until
 * it ends. At the end the recognisers judge first, deliver() then tells the views whether the
 * touch was taken, and the held actions run last.
 */
#include "GestureRouting.h"

#include "TouchTargets.h"
#include "UIApplication.h"
#include "UIEvent.h"
#include "UIGestureRecognizer.h"
#include "UIGestureRecognizerDelegate.h"
#include "UIView.h"
#include "UIWindow.h"

#include <QMouseEvent>
#include <QTouchEvent>

namespace {
// Collects enabled recognisers from the innermost view outwards, up to and including the window.
// Where no child lies under the point, the search starts at the window itself.
QList<QPointer<UIGestureRecognizer>> recognizersAt(UIWindow* window, CGPoint point) {
    QList<QPointer<UIGestureRecognizer>> found;
    QWidget* hit = window->childAt(QPoint(static_cast<int>(point.x), static_cast<int>(point.y)));
    for (QWidget* widget = hit ? hit : window; widget; widget = widget->parentWidget()) {
        if (auto* view = qobject_cast<UIView*>(widget)) {
            for (UIGestureRecognizer* recognizer : view->gestureRecognizers()) {
                if (recognizer->isEnabled()) {
                    found.append(recognizer);
                }
            }
        }
        if (widget == window) {
            break;
        }
    }
    return found;
}

bool isRecognized(const UIGestureRecognizer* recognizer) {
    return recognizer->state() == UIGestureRecognizerStateRecognized;
}
} // namespace

void GestureRouting::deliver(UIEvent& event, bool cancelled) {
    auto* application = UIApplication::sharedApplication();
    if (!application) {
        return;
    }
    if (auto* touch = dynamic_cast<QTouchEvent*>(event.qtEvent())) {
        event.setHandled(_touches.deliver(application, event.receiver(), touch, cancelled, _shift));
        return;
    }
    // Set for a release alone, so a cancelled flag changes no other mouse event.
    auto* mouse = event.qtEvent()->type() == QEvent::MouseButtonRelease
                      ? static_cast<QMouseEvent*>(event.qtEvent())
                      : nullptr;
    if (cancelled && mouse) {
        // Widgets know no cancelled touch: a release far from every view ends it without a tap.
        const QPointF away(-100000, -100000);
        // Keeps the button and modifiers of the real release, so the receiver still gets the end
        // of its press.
        QMouseEvent release(QEvent::MouseButtonRelease, away, away, mouse->button(),
                            mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
        event.setHandled(application->dispatch(event.receiver(), &release));
        return;
    }
    const auto* pointer = dynamic_cast<const QMouseEvent*>(event.qtEvent());
    if (pointer && !_shift.isNull()) {
        // All three positions move by the same offset, so local, window and global coordinates
        // still agree.
        QMouseEvent moved(pointer->type(), pointer->position() + _shift,
                          pointer->scenePosition() + _shift, pointer->globalPosition() + _shift,
                          pointer->button(), pointer->buttons(), pointer->modifiers(),
                          pointer->pointingDevice());
        event.setHandled(application->dispatch(event.receiver(), &moved));
        return;
    }
    event.setHandled(application->dispatch(event.receiver(), event.qtEvent()));
}

void GestureRouting::route(UIWindow* window, UIEvent& event) {
    const QEvent::Type type = event.qtEvent()->type();
    if (const auto* mouse = dynamic_cast<const QMouseEvent*>(event.qtEvent());
        mouse && mouse->source() != Qt::MouseEventNotSynthesized) {
        // Made by the platform from a finger that the views have had already.
        event.setHandled(true);
        return;
    }
    const std::optional<UITouch> touch = event.anyObject();
    if (!touch) {
        deliver(event, false);
        return;
    }
    // Qt sends a double click in place of the second press, so it has to start a touch as well.
    const bool began = touch->phase() == UITouchPhaseBegan || type == QEvent::MouseButtonDblClick;
    if (began) {
        const CGPoint at = touch->locationInWindow();
        const std::optional<TouchTargets::Target> beside = TouchTargets::targetBeside(window, at);
        // A touch at (100, 50) beside a control whose target point is (112, 44) gives a shift of
        // (12, -6); a later move to (103, 52) reaches the views as (115, 46).
        _shift = beside ? QPointF(beside->pointInWindow.x - at.x, beside->pointInWindow.y - at.y)
                        : QPointF();
        // Recognisers are sought at the finger's real position and receive the unshifted touch;
        // the shift applies in deliver().
        _tracking = recognizersAt(window, touch->locationInWindow());
        for (const QPointer<UIGestureRecognizer>& recognizer : std::as_const(_tracking)) {
            if (recognizer) {
                recognizer->touchBegan(*touch);
            }
        }
        deliver(event, false);
        return;
    }
    if (touch->phase() == UITouchPhaseMoved) {
        for (const QPointer<UIGestureRecognizer>& recognizer : std::as_const(_tracking)) {
            if (recognizer) {
                recognizer->touchMoved(*touch);
            }
        }
        deliver(event, false);
        return;
    }
    if (touch->phase() != UITouchPhaseEnded && touch->phase() != UITouchPhaseCancelled) {
        deliver(event, false);
        return;
    }
    // Emptied before any handler runs, so the loops below work on their own list whatever happens
    // to _tracking meanwhile.
    const QList<QPointer<UIGestureRecognizer>> tracking = std::exchange(_tracking, {});
    bool taken = false;
    for (const QPointer<UIGestureRecognizer>& recognizer : tracking) {
        if (!recognizer) {
            continue;
        }
        // Set before the touch ends, so that actions wait for releaseHeldActions() below.
        recognizer->_holdActions = true;
        if (touch->phase() == UITouchPhaseEnded) {
            recognizer->touchEnded(*touch);
        } else {
            recognizer->touchCancelled(*touch);
        }
        UIGestureRecognizerDelegate* delegate = recognizer->delegate();
        // One recognised gesture without a delegate's consent is enough to take the touch. The
        // delegate is asked with a null second recogniser and must cope with that.
        if (isRecognized(recognizer) &&
            !(delegate &&
              delegate->gestureRecognizerShouldRecognizeSimultaneously(recognizer, nullptr))) {
            taken = true;
        }
    }
    deliver(event, taken);
    // Cleared after the delivery, which still needs the shift for the release.
    _shift = {};
    // The views' own handling has run: the actions see its outcome (a wheel settled on a row).
    for (const QPointer<UIGestureRecognizer>& recognizer : tracking) {
        // Tested again, since the delivery may have destroyed a recogniser.
        if (recognizer) {
            recognizer->releaseHeldActions();
        }
    }
}
