#include "UIButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
const UIColor tint = UIColor::colorWithRed(0.196f, 0.31f, 0.522f, 1);
}

UIButton::UIButton(UIButtonType type, const CGRect& frame) : UIControl(frame), _type(type) {
    setFocusPolicy(Qt::NoFocus);
    // The rounded face is filled inside its border only.
    setFillsOwnBackground(type == UIButtonTypeRoundedRect);
    _titleColors[UIControlStateNormal] =
        type == UIButtonTypeRoundedRect ? tint : UIColor::whiteColor();
    _titleColors[UIControlStateHighlighted] = UIColor::whiteColor();
}

UIButton* UIButton::buttonWithType(UIButtonType type) {
    return new UIButton(type);
}

void UIButton::setTitle(const QString& title, UIControlState state) {
    _titles[state] = title;
    update();
}

QString UIButton::titleForState(UIControlState state) const {
    if (_titles.contains(state)) {
        return _titles.value(state);
    }
    if (state & UIControlStateHighlighted && _titles.contains(UIControlStateHighlighted)) {
        return _titles.value(UIControlStateHighlighted);
    }
    return _titles.value(UIControlStateNormal);
}

void UIButton::setTitleColor(const UIColor& color, UIControlState state) {
    _titleColors[state] = color;
    update();
}

UIColor UIButton::titleColorForState(UIControlState state) const {
    return _titleColors.value(state, _titleColors.value(UIControlStateNormal));
}

UIColor UIButton::currentTitleColor() const {
    if (!isEnabled()) {
        return _titleColors.value(UIControlStateDisabled, UIColor::grayColor());
    }
    if (isHighlighted() && _type == UIButtonTypeCustom) {
        return titleColorForState(UIControlStateNormal);
    }
    return titleColorForState(state());
}

void UIButton::setTitleFont(const UIFont& font) {
    _titleFont = font;
    update();
}

void UIButton::drawRect(const CGRect& rect) {
    QPainter* painter = UIGraphicsGetCurrentContext();
    const QRectF area(rect.x, rect.y, rect.width, rect.height);
    if (_type == UIButtonTypeRoundedRect) {
        QPainterPath shape;
        shape.addRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const bool fillSet = backgroundColor().alpha() > 0;
        painter->fillPath(shape, isHighlighted() ? tint.toQColor()
                                 : fillSet       ? backgroundColor().toQColor()
                                                 : QColor(Qt::white));
        // The outline stands at 3:1 and more against white and the screens' light grey.
        painter->setPen(QPen(QColor(0x85, 0x85, 0x85), 1));
        painter->drawPath(shape);
    } else if (isHighlighted()) {
        painter->fillRect(area, QColor(0, 0, 0, 40));
    }
    const QString title = currentTitle();
    if (title.isEmpty()) {
        return;
    }
    painter->setPen(currentTitleColor().toQColor());
    painter->setFont(_titleFont.toQFont());
    painter->drawText(area, Qt::AlignCenter, title);
}

void UIButton::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setHighlighted(true);
    sendActionsForControlEvents(UIControlEventTouchDown);
}

void UIButton::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        setHighlighted(rect().contains(event->position().toPoint()));
    }
}

void UIButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isHighlighted()) {
        setHighlighted(false);
        return;
    }
    setHighlighted(false);
    if (isEnabled() && rect().contains(event->position().toPoint())) {
        sendActionsForControlEvents(UIControlEventTouchUpInside);
    }
}
