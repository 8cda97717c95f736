#include "UITableViewHeaders.h"

#include "UIFont.h"
#include "UITableView.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

UITableViewHeaders::UITableViewHeaders(UITableView* table) : _table(table) {
    setUserInteractionEnabled(false);
}

QList<UITableViewHeaders::Strip> UITableViewHeaders::strips() const {
    QList<Strip> shown;
    const double top = _table->contentOffset().y;
    const double bottom = top + _table->bounds().height;
    for (int section : _table->sectionsWithVisibleHeaders()) {
        const CGRect header = _table->rectForHeaderInSection(section);
        const CGRect whole = _table->rectForSection(section);
        // Pinned to the top while the section's rows pass under it, pushed up by the next one.
        const double pinned =
            std::min(std::max(header.y, top), whole.y + whole.height - header.height);
        if (pinned + header.height > top && pinned < bottom) {
            shown.append(Strip{section, {0, pinned - top, header.width, header.height}});
        }
    }
    return shown;
}

void UITableViewHeaders::setShowsScrollIndicator(bool shows) {
    if (_showsScrollIndicator != shows) {
        _showsScrollIndicator = shows;
        update();
    }
}

void UITableViewHeaders::drawRect(const CGRect& rect) {
    QPainter* painter = UIGraphicsGetCurrentContext();
    const QFont font = UIFont::boldSystemFontOfSize(18).toQFont();
    for (const Strip& strip : strips()) {
        const QRectF area(strip.frame.x, strip.frame.y, strip.frame.width, strip.frame.height);
        QLinearGradient shade(area.topLeft(), area.bottomLeft());
        // Dark enough for the white title to read at 4.5:1 and more.
        shade.setColorAt(0, QColor(0x5b, 0x6b, 0x7c));
        shade.setColorAt(1, QColor(0x4a, 0x59, 0x6a));
        painter->fillRect(area, shade);
        painter->setPen(QColor(0x6d, 0x7c, 0x8c));
        painter->drawLine(area.topLeft(), area.topRight());
        painter->setFont(font);
        const QRectF text = area.adjusted(12, 0, -12, 0);
        const QString title = _table->titleForHeaderInSection(strip.section).value_or(QString());
        painter->setPen(QColor(0x33, 0x3d, 0x48));
        painter->drawText(text.translated(0, 1), Qt::AlignLeft | Qt::AlignVCenter, title);
        painter->setPen(Qt::white);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, title);
    }
    const double content = _table->contentSize().height;
    const double visible = rect.height;
    if (!_showsScrollIndicator || content <= visible) {
        return;
    }
    const UIEdgeInsets& insets = _table->scrollIndicatorInsets();
    const double track = visible - insets.top - insets.bottom - 4;
    const double length = std::max(36.0, track * visible / content);
    const double range = std::max(1.0, content - visible);
    const double progress = std::clamp(_table->contentOffset().y / range, 0.0, 1.0);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(rect.width - 7 - insets.right,
                              insets.top + 2 + (track - length) * progress, 5, length),
                       2.5, 2.5);
    painter->fillPath(bar, QColor(0, 0, 0, 120));
}
