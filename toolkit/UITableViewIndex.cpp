#include "UITableViewIndex.h"

#include "UIFont.h"
#include "UITableView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

UITableViewIndex::UITableViewIndex(UITableView* table) : _table(table) {}

double UITableViewIndex::entryHeight() const {
    const auto entries = static_cast<double>(_table->sectionIndexTitles().size());
    return entries > 0 ? std::min(16.0, (bounds().height - 8) / entries) : 0;
}

double UITableViewIndex::firstEntryTop() const {
    const auto entries = static_cast<double>(_table->sectionIndexTitles().size());
    return (bounds().height - entries * entryHeight()) / 2;
}

CGRect UITableViewIndex::rectForEntry(int index) const {
    if (index < 0 || index >= _table->sectionIndexTitles().size()) {
        return {};
    }
    return {0, firstEntryTop() + index * entryHeight(), bounds().width, entryHeight()};
}

void UITableViewIndex::drawRect(const CGRect& rect) {
    QPainter* painter = UIGraphicsGetCurrentContext();
    if (_touched) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4),
                             (rect.width - 4) / 2, (rect.width - 4) / 2);
        painter->fillPath(shape, QColor(0, 0, 0, 60));
    }
    painter->setPen(QColor(0x5f, 0x67, 0x73));
    painter->setFont(UIFont::boldSystemFontOfSize(std::min(12.0, entryHeight())).toQFont());
    const QStringList& titles = _table->sectionIndexTitles();
    for (int index = 0; index < titles.size(); ++index) {
        const CGRect entry = rectForEntry(index);
        painter->drawText(QRectF(entry.x, entry.y, entry.width, entry.height), Qt::AlignCenter,
                          titles.at(index));
    }
}

void UITableViewIndex::touchAt(double y) {
    const int entries = static_cast<int>(_table->sectionIndexTitles().size());
    if (entries == 0 || entryHeight() <= 0) {
        return;
    }
    // Above the first or below the last letter counts as that letter, as a finger slides off.
    const int entry = std::clamp(
        static_cast<int>(std::floor((y - firstEntryTop()) / entryHeight())), 0, entries - 1);
    if (entry != _lastEntry) {
        _lastEntry = entry;
        _table->indexTouched(entry);
    }
}

void UITableViewIndex::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    _touched = true;
    _lastEntry = -1;
    update();
    touchAt(event->position().y());
}

void UITableViewIndex::mouseMoveEvent(QMouseEvent* event) {
    if (_touched) {
        touchAt(event->position().y());
    }
}

void UITableViewIndex::mouseReleaseEvent(QMouseEvent*) {
    _touched = false;
    _lastEntry = -1;
    update();
}
