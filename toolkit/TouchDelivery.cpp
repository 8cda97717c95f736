#include "TouchDelivery.h"

#include "UIApplication.h"

#include <QMouseEvent>
#include <QTouchEvent>

namespace {
const QPointF away(-100000, -100000);
}

bool TouchDelivery::send(UIApplication* application, QObject* windowHandle, int type,
                         QPointF position, QPointF globalPosition) {
    const auto eventType = static_cast<QEvent::Type>(type);
    const Qt::MouseButtons held =
        eventType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent pointer(eventType, position, position, globalPosition,
                        eventType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                        Qt::NoModifier);
    return application->dispatch(windowHandle, &pointer);
}

bool TouchDelivery::deliver(UIApplication* application, QObject* windowHandle, QTouchEvent* event,
                            bool cancelled, QPointF shift) {
    // Taken: the platform makes no mouse events of its own from this finger.
    event->setAccepted(true);
    if (event->type() == QEvent::TouchBegin) {
        _finger.reset(); // a new touch, whatever became of the last one
    }
    if (event->type() == QEvent::TouchCancel) {
        cancelled = true;
    }
    const QEventPoint* finger = nullptr;
    for (const QEventPoint& point : event->points()) {
        if (_finger ? point.id() == *_finger : point.state() == QEventPoint::Pressed) {
            finger = &point;
            break;
        }
    }
    if (!finger) {
        if (cancelled && _finger) {
            _finger.reset();
            return send(application, windowHandle, QEvent::MouseButtonRelease, away, away);
        }
        return true; // another finger, or one that stays where it is
    }
    const QPointF at = finger->position() + shift;
    const QPointF global = finger->globalPosition() + shift;
    if (!_finger) {
        _finger = finger->id();
        return send(application, windowHandle, QEvent::MouseButtonPress, at, global);
    }
    if (cancelled || finger->state() == QEventPoint::Released) {
        _finger.reset();
        return cancelled ? send(application, windowHandle, QEvent::MouseButtonRelease, away, away)
                         : send(application, windowHandle, QEvent::MouseButtonRelease, at, global);
    }
    if (finger->state() == QEventPoint::Updated) {
        return send(application, windowHandle, QEvent::MouseMove, at, global);
    }
    return true;
}
