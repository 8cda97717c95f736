#include "GestureRouting.h"

#include "UIApplication.h"
#include "UIEvent.h"
#include "UIGestureRecognizer.h"
#include "UIGestureRecognizerDelegate.h"
#include "UIView.h"
#include "UIWindow.h"

#include <QMouseEvent>
#include <QTimer>

namespace {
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
    auto* mouse = event.qtEvent()->type() == QEvent::MouseButtonRelease
                      ? static_cast<QMouseEvent*>(event.qtEvent())
                      : nullptr;
    if (cancelled && mouse) {
        // Widgets know no cancelled touch: a release far from every view ends it without a tap.
        const QPointF away(-100000, -100000);
        QMouseEvent release(QEvent::MouseButtonRelease, away, away, mouse->button(),
                            mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
        event.setHandled(application->dispatch(event.receiver(), &release));
        return;
    }
    event.setHandled(application->dispatch(event.receiver(), event.qtEvent()));
}

void GestureRouting::releaseHeldActions() {
    const QList<QPointer<UIGestureRecognizer>> held = std::exchange(_held, {});
    for (const QPointer<UIGestureRecognizer>& recognizer : held) {
        if (recognizer) {
            recognizer->releaseHeldActions();
        }
    }
}

void GestureRouting::route(UIWindow* window, UIEvent& event) {
    const QEvent::Type type = event.qtEvent()->type();
    if (type == QEvent::MouseButtonRelease && event.allTouches().isEmpty() &&
        (_cancelSynthesizedRelease || !_held.isEmpty())) {
        deliver(event, std::exchange(_cancelSynthesizedRelease, false));
        releaseHeldActions();
        return;
    }
    const std::optional<UITouch> touch = event.anyObject();
    if (!touch) {
        deliver(event, false);
        return;
    }
    const bool began = touch->phase() == UITouchPhaseBegan || type == QEvent::MouseButtonDblClick;
    if (began) {
        _cancelSynthesizedRelease = false;
        releaseHeldActions();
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
    const QList<QPointer<UIGestureRecognizer>> tracking = std::exchange(_tracking, {});
    bool taken = false;
    for (const QPointer<UIGestureRecognizer>& recognizer : tracking) {
        if (!recognizer) {
            continue;
        }
        recognizer->_holdActions = true;
        if (touch->phase() == UITouchPhaseEnded) {
            recognizer->touchEnded(*touch);
        } else {
            recognizer->touchCancelled(*touch);
        }
        UIGestureRecognizerDelegate* delegate = recognizer->delegate();
        if (isRecognized(recognizer) &&
            !(delegate &&
              delegate->gestureRecognizerShouldRecognizeSimultaneously(recognizer, nullptr))) {
            taken = true;
        }
    }
    // A touch screen's release reaches the widgets next, as a mouse release made from it.
    const bool fromTouchScreen = type != QEvent::MouseButtonRelease;
    _cancelSynthesizedRelease = taken && fromTouchScreen;
    deliver(event, taken);
    _held = tracking;
    if (!fromTouchScreen) {
        // The views' own handling has run: the actions see its outcome (a wheel settled on a row).
        releaseHeldActions();
    } else if (!_held.isEmpty()) {
        // Should no mouse release follow (a view took the touch itself), they run all the same.
        QTimer::singleShot(0, window, [this] { releaseHeldActions(); });
    }
}
