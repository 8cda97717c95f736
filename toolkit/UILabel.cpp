#include "UILabel.h"

#include <QFontMetricsF>
#include <QPaintEngine>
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
    _shown = {};
    update();
}

void UILabel::setNumberOfLines(int lines) {
    _numberOfLines = lines;
    update();
}

void UILabel::setFont(const UIFont& font) {
    _font = font;
    _shown = {};
    update();
}

const UILabel::ShownLine& UILabel::shownLine(const QFont& font, qreal width) {
    if (_shown.width != width) {
        const QFontMetricsF metrics(font);
        _shown.text = metrics.elidedText(_text, Qt::ElideRight, width, Qt::TextSingleLine);
        _shown.advance = metrics.horizontalAdvance(_shown.text);
        _shown.width = width;
    }
    return _shown;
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
        const ShownLine& line = shownLine(font, area.width());
        // Where a view over the label changed, the label repaints under it: a line that lies
        // wholly outside that part (with an em either side for the glyphs' overhang) is not drawn.
        double left = area.left();
        if (_alignment == NSTextAlignmentRight) {
            left = area.right() - line.advance;
        } else if (_alignment == NSTextAlignmentCenter) {
            left = area.center().x() - line.advance / 2;
        }
        const qreal em = font.pixelSize();
        const QRectF reach(left - em, area.top(), line.advance + 2 * em, area.height());
        const QRegion repainted = painter->paintEngine()->systemClip();
        if (!repainted.isEmpty() &&
            !repainted.intersects(painter->deviceTransform().mapRect(reach).toAlignedRect())) {
            return;
        }
        _laidOut.draw(*painter, area, alignment | Qt::TextSingleLine, line.text);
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
    _laidOut.draw(*painter, textArea, alignment | Qt::TextWordWrap, _text);
    painter->restore();
}
