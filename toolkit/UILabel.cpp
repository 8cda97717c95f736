#include "UILabel.h"

#include <QFontMetricsF>
#include <QPainter>

Qt::Alignment qtAlignment(NSTextAlignment alignment) {
    switch (alignment) {
    case NSTextAlignmentCenter:
        return Qt::AlignHCenter;
    case NSTextAlignmentRight:
        return Qt::AlignRight;
    case NSTextAlignmentLeft:
        break;
    }
    return Qt::AlignLeft;
}

UILabel::UILabel(const CGRect& frame) : UIView(frame) {
    setUserInteractionEnabled(false);
}

void UILabel::setText(const QString& text) {
    _text = text;
    update();
}

void UILabel::setNumberOfLines(int lines) {
    _numberOfLines = lines;
    update();
}

void UILabel::setFont(const UIFont& font) {
    _font = font;
    update();
}

void UILabel::setTextColor(const UIColor& color) {
    _textColor = color;
    update();
}

void UILabel::setTextAlignment(NSTextAlignment alignment) {
    _alignment = alignment;
    update();
}

void UILabel::drawRect(const CGRect& rect) {
    if (_text.isEmpty()) {
        return;
    }
    QPainter* painter = UIGraphicsGetCurrentContext();
    const QFont font = _font.toQFont();
    painter->setFont(font);
    painter->setPen(_textColor.toQColor());
    const QRectF area(rect.x, rect.y, rect.width, rect.height);
    const Qt::Alignment alignment = qtAlignment(_alignment) | Qt::AlignVCenter;
    if (_numberOfLines == 1) {
        const QString shown =
            QFontMetricsF(font).elidedText(_text, Qt::ElideRight, area.width(), Qt::TextSingleLine);
        painter->drawText(area, alignment | Qt::TextSingleLine, shown);
        return;
    }
    QRectF textArea = area;
    if (_numberOfLines > 1) {
        const qreal most = QFontMetricsF(font).lineSpacing() * _numberOfLines;
        if (most < textArea.height()) {
            textArea.setHeight(most);
            textArea.moveTop(area.top() + (area.height() - most) / 2);
        }
    }
    painter->save();
    painter->setClipRect(textArea);
    painter->drawText(textArea, alignment | Qt::TextWordWrap, _text);
    painter->restore();
}
