#pragma once

#include "CGGeometry.h"
#include "UITouch.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class UIGestureRecognizerDelegate;
class UIView;

enum UIGestureRecognizerState {
    UIGestureRecognizerStatePossible = 0,
    UIGestureRecognizerStateBegan = 1,
    UIGestureRecognizerStateChanged = 2,
    UIGestureRecognizerStateEnded = 3,
    UIGestureRecognizerStateRecognized = UIGestureRecognizerStateEnded,
    UIGestureRecognizerStateCancelled = 4,
    UIGestureRecognizerStateFailed = 5,
};

// Watches the touches that begin in its view (subviews included) on their way through the window
// and sends its actions when it recognises its gesture. The view owns its recognisers.
class UIGestureRecognizer : public QObject {
    Q_OBJECT
public:
    // An action runs only while its target lives; the sender is this recogniser.
    UIGestureRecognizer(QObject* target, std::function<void(QObject* sender)> action);
    template <class T, class Receiver>
    UIGestureRecognizer(T* target, void (Receiver::*action)(QObject*))
        : UIGestureRecognizer(target,
                              [target, action](QObject* sender) { (target->*action)(sender); }) {}
    template <class T, class Receiver>
    UIGestureRecognizer(T* target, void (Receiver::*action)())
        : UIGestureRecognizer(target, [target, action](QObject*) { (target->*action)(); }) {}
    ~UIGestureRecognizer() override;

    void addTarget(QObject* target, std::function<void(QObject* sender)> action);

    UIView* view() const;
    UIGestureRecognizerDelegate* delegate() const { return _delegate; }
    void setDelegate(UIGestureRecognizerDelegate* delegate) { _delegate = delegate; }
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    UIGestureRecognizerState state() const { return _state; }
    // Where the last touch was, in the view's coordinates.
    CGPoint locationInView(const UIView* view) const;

    // The touches of one finger from press to release, in window coordinates; the window calls
    // these. A new sequence starts in the possible state.
    virtual void touchBegan(const UITouch& touch);
    virtual void touchMoved(const UITouch& touch);
    virtual void touchEnded(const UITouch& touch);
    virtual void touchCancelled(const UITouch& touch);

protected:
    // Recognised (ended or began) states send the actions.
    void setState(UIGestureRecognizerState state);
    CGPoint lastLocationInWindow() const { return _location; }

private:
    friend class UIView;
    friend class GestureRouting;
    void attach(UIView* view);
    void sendActions();
    // Sends the actions held back while the window delivered the touch to the views.
    void releaseHeldActions();

    struct Target {
        QPointer<QObject> target;
        std::function<void(QObject*)> action;
    };
    std::vector<Target> _targets;
    QPointer<UIView> _view;
    UIGestureRecognizerDelegate* _delegate = nullptr;
    bool _enabled = true;
    bool _holdActions = false;
    bool _actionsHeld = false;
    UIGestureRecognizerState _state = UIGestureRecognizerStatePossible;
    CGPoint _location;
};

// A single tap: press and release close together and soon after each other.
class UITapGestureRecognizer : public UIGestureRecognizer {
    Q_OBJECT
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    // How far (points) the finger may move and how long (seconds) it may stay down.
    static constexpr double allowableMovement = 10;
    static constexpr double maximumDuration = 0.75;

    void touchBegan(const UITouch& touch) override;
    void touchMoved(const UITouch& touch) override;
    void touchEnded(const UITouch& touch) override;

private:
    CGPoint _start;
    qint64 _startMs = 0;
};
