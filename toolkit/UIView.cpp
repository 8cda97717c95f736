#include "UIView.h"

#include "FrameAnimation.h"
#include "UIGestureRecognizer.h"

#include <QAccessible>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {
bool animationsEnabled = true;
QPainter* currentContext = nullptr;
} // namespace

UIView::UIView() : UIView(CGRect{}) {}

UIView::UIView(const CGRect& frame) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFrame(frame);
}

void UIView::setFrame(const CGRect& frame) {
    const QRect from = geometry();
    _frame = frame;
    if (!FrameAnimation::move(this, from)) {
        setGeometry(frame.toQRect());
    }
    // A hidden view hears of its new size only when shown: its subviews follow now.
    autoresizeSubviews();
}

void UIView::autoresizeSubviews() {
    const double grown = height() - _subviewsLaidOutForHeight;
    _subviewsLaidOutForHeight = height();
    if (grown != 0) {
        for (UIView* subview : subviews()) {
            CGRect frame = subview->frame();
            if (subview->autoresizingMask() & UIViewAutoresizingFlexibleHeight) {
                frame.height = std::max(0.0, frame.height + grown);
            } else if (subview->autoresizingMask() & UIViewAutoresizingFlexibleTopMargin) {
                frame.y += grown;
            } else {
                continue;
            }
            subview->setFrame(frame);
        }
    }
}

void UIView::setBounds(const CGRect& bounds) {
    setFrame({_frame.x, _frame.y, bounds.width, bounds.height});
}

void UIView::setAccessibilityLabel(const QString& label) {
    if (label == _accessibilityLabel) {
        return;
    }
    _accessibilityLabel = label;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void UIView::setBackgroundColor(const UIColor& color) {
    _backgroundColor = color;
    updateOpaque();
    update();
}

void UIView::setDrawsOpaque(bool opaque) {
    _drawsOpaque = opaque;
    updateOpaque();
}

void UIView::setFillsOwnBackground(bool fills) {
    _fillsOwnBackground = fills;
    updateOpaque();
    update();
}

void UIView::updateOpaque() {
    // Only on whole device pixels: on a fractional scale the fill's edge pixels are blended with
    // what lies under them, which must then be painted again first.
    const qreal ratio = devicePixelRatioF();
    setAttribute(Qt::WA_OpaquePaintEvent,
                 (_drawsOpaque || (_backgroundColor.alpha() >= 1 && !_fillsOwnBackground)) &&
                     ratio == std::floor(ratio));
}

void UIView::addSubview(UIView* view) {
    if (!view) {
        return;
    }
    // A view hidden on purpose (a stopped activity indicator) stays hidden in its new place.
    const bool hiddenOnPurpose = view->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                 view->testAttribute(Qt::WA_WState_Hidden);
    view->setParent(this);
    view->setGeometry(view->_frame.toQRect());
    view->raise();
    if (!hiddenOnPurpose) {
        view->show();
    }
}

void UIView::removeFromSuperview() {
    if (!parentWidget()) {
        return;
    }
    hide();
    deleteLater();
}

UIView* UIView::superview() const {
    return qobject_cast<UIView*>(parentWidget());
}

QList<UIView*> UIView::subviews() const {
    return findChildren<UIView*>(QString(), Qt::FindDirectChildrenOnly);
}

UIView* UIView::viewWithTag(int tag) {
    if (_tag == tag) {
        return this;
    }
    for (UIView* child : subviews()) {
        if (UIView* found = child->viewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

void UIView::addGestureRecognizer(UIGestureRecognizer* recognizer) {
    if (recognizer) {
        recognizer->attach(this);
    }
}

void UIView::removeGestureRecognizer(UIGestureRecognizer* recognizer) {
    if (recognizer && recognizer->view() == this) {
        recognizer->deleteLater();
        recognizer->attach(nullptr);
    }
}

QList<UIGestureRecognizer*> UIView::gestureRecognizers() const {
    return findChildren<UIGestureRecognizer*>(QString(), Qt::FindDirectChildrenOnly);
}

void UIView::setUserInteractionEnabled(bool enabled) {
    _userInteractionEnabled = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void UIView::setContentMode(UIViewContentMode mode) {
    _contentMode = mode;
    update();
}

void UIView::setAnimationsEnabled(bool enabled) {
    animationsEnabled = enabled;
}

bool UIView::areAnimationsEnabled() {
    return animationsEnabled;
}

void UIView::animateWithDuration(double seconds, const std::function<void()>& animations,
                                 std::function<void(bool finished)> completion) {
    FrameAnimation::run(seconds, animations, std::move(completion));
}

void UIView::drawRect(const CGRect&) {}

void UIView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (_backgroundColor.alpha() > 0 && !_fillsOwnBackground) {
        painter.fillRect(rect(), _backgroundColor.toQColor());
    }
    QPainter* previous = currentContext;
    currentContext = &painter;
    drawRect(bounds());
    currentContext = previous;
}

void UIView::resizeEvent(QResizeEvent*) {
    // Qt may size a view itself (a container laying out its content): keep the frame in step,
    // except while it moves to the frame it was given.
    if (!_frameAnimation) {
        _frame.width = width();
        _frame.height = height();
    }
    autoresizeSubviews();
    layoutSubviews();
}

QPainter* UIGraphicsGetCurrentContext() {
    return currentContext;
}
