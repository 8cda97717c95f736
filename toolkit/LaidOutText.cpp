#include "LaidOutText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace {

// Line breaks and tabs as drawText takes them: a single line shows them as spaces.
QString shownText(QString text, bool singleLine) {
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\t' || (singleLine && c == u'\n')) {
            c = u' ';
        } else if (c == u'\n') {
            c = QChar::LineSeparator;
        }
    }
    return text;
}

// The alignment as it shows in `direction`: left and right trade places right to left unless
// they are absolute.
int visualFlags(int flags, Qt::LayoutDirection direction) {
    if ((flags & Qt::AlignHorizontal_Mask) == 0) {
        flags |= Qt::AlignLeft;
    }
    if (direction == Qt::RightToLeft && (flags & Qt::AlignAbsolute) == 0 &&
        (flags & (Qt::AlignLeft | Qt::AlignRight)) != 0) {
        flags ^= Qt::AlignLeft | Qt::AlignRight;
    }
    return flags;
}

} // namespace

void LaidOutText::layOut(const QPainter& painter, const QSizeF& size, int flags,
                         const QString& text) {
    const bool wordWrap = (flags & Qt::TextWordWrap) != 0;
    const bool singleLine = (flags & Qt::TextSingleLine) != 0;
    _layout = std::make_unique<QTextLayout>(shownText(text, singleLine), painter.font(),
                                            painter.device());
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    // Each line is placed by the alignment when it is drawn.
    option.setAlignment(Qt::AlignLeft);
    if (!wordWrap) {
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    }
    _layout->setTextOption(option);
    _layout->setCacheEnabled(true);
    const qreal lineWidth = wordWrap ? std::max<qreal>(0, size.width()) : 0x01000000;
    const qreal leading = QFontMetricsF(painter.font()).leading();
    _width = 0;
    _height = -leading;
    _layout->beginLayout();
    for (QTextLine line = _layout->createLine(); line.isValid(); line = _layout->createLine()) {
        line.setLineWidth(lineWidth);
        // Lines start on whole pixels; the lines below the area are not laid out.
        _height = qCeil(_height + leading);
        line.setPosition(QPointF(0, _height));
        _height += line.ascent() + line.descent();
        _width = std::max(_width, line.naturalTextWidth());
        if (_height >= size.height()) {
            break;
        }
    }
    _layout->endLayout();
}

void LaidOutText::draw(QPainter& painter, const QRectF& area, int flags, const QString& text) {
    flags = visualFlags(flags, painter.layoutDirection());
    if (!_layout || _text != text || _font != painter.font() || _device != painter.device() ||
        _size != area.size() || _flags != flags) {
        layOut(painter, area.size(), flags, text);
        _text = text;
        _font = painter.font();
        _device = painter.device();
        _size = area.size();
        _flags = flags;
    }
    qreal top = area.y();
    if (flags & Qt::AlignBottom) {
        top += area.height() - _height;
    } else if (flags & Qt::AlignVCenter) {
        top += (area.height() - _height) / 2;
    }
    qreal left = area.x();
    if (flags & Qt::AlignRight) {
        left += area.width() - _width;
    } else if (flags & Qt::AlignHCenter) {
        left += (area.width() - _width) / 2;
    }
    const bool clipped = !area.contains(QRectF(left, top, _width, _height));
    if (clipped) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
    }
    for (int index = 0; index < _layout->lineCount(); ++index) {
        const QTextLine line = _layout->lineAt(index);
        const qreal advance = line.horizontalAdvance();
        qreal x = area.x();
        if (flags & Qt::AlignRight) {
            x += area.width() - advance;
        } else if (flags & Qt::AlignHCenter) {
            x += (area.width() - advance) / 2;
        }
        line.draw(&painter, QPointF(x, top));
    }
    if (clipped) {
        painter.restore();
    }
}
