/*
 * Paints a rounded button whose look follows its state: the constructor sets the fixed font and
 * disabled colour, and drawRect() asks UIButton for the state, title and colours at each paint.
 */
#include "BarButton.h"

#include <QPainter>
#include <QPainterPath>

BarButton::BarButton(const CGRect& frame) : UIButton(UIButtonTypeCustom, frame) {
    setTitleFont(UIFont::boldSystemFontOfSize(12));
    setTitleColor(disabledColor(), UIControlStateDisabled);
    setFillsOwnBackground(true);
}

UIColor BarButton::disabledColor() {
    return UIColor::colorWithRed(0xc8 / 255.0f, 0xd2 / 255.0f, 0xde / 255.0f, 1);
}

void BarButton::drawRect(const CGRect& rect) {
    QPainter* painter = UIGraphicsGetCurrentContext();
    QPainterPath face;
    // The half-point inset keeps the one-point outline inside the rectangle: at width 60 the path
    // runs from 0.5 to 59.5 and the stroke covers 0 to 60.
    face.addRoundedRect(QRectF(rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1), 5, 5);
    if (isEnabled()) {
        painter->fillPath(face,
                          isHighlighted() ? QColor(0, 0, 0, 60) : backgroundColor().toQColor());
        painter->setPen(QPen(QColor(255, 255, 255, 150), 1));
    } else {
        painter->setPen(QPen(disabledColor().toQColor(), 1, Qt::DashLine));
    }
    painter->drawPath(face);
    painter->setPen(currentTitleColor().toQColor());
    painter->setFont(titleFont().toQFont());
    painter->drawText(QRectF(rect.x, rect.y, rect.width, rect.height), Qt::AlignCenter,
                      currentTitle());
}
