#include "UITableView.h"

#include "UITableViewCell.h"
#include "UITableViewDataSource.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

UITableView::UITableView(const CGRect& frame, UITableViewStyle style)
    : UIView(frame), _style(style) {
    setBackgroundColor(UIColor::whiteColor());
}

void UITableView::setRowHeight(double height) {
    _rowHeight = std::max(1.0, height);
    if (_countsLoaded) {
        tile();
    }
}

int UITableView::numberOfRowsInSection(int section) const {
    return section >= 0 && section < numberOfSections() ? _rowCounts[section] : 0;
}

void UITableView::loadCounts() {
    _rowCounts.clear();
    _sectionFirstRow.clear();
    _countsLoaded = true;
    if (!_dataSource) {
        return;
    }
    const int sections = std::max(0, _dataSource->numberOfSectionsInTableView(this));
    int first = 0;
    for (int section = 0; section < sections; ++section) {
        const int rows = std::max(0, _dataSource->numberOfRowsInSection(this, section));
        _sectionFirstRow.push_back(first);
        _rowCounts.push_back(rows);
        first += rows;
    }
}

int UITableView::totalRows() const {
    return _rowCounts.empty() ? 0 : _sectionFirstRow.back() + _rowCounts.back();
}

NSIndexPath UITableView::pathOfGlobalRow(int globalRow) const {
    const auto after =
        std::upper_bound(_sectionFirstRow.begin(), _sectionFirstRow.end(), globalRow);
    int section = static_cast<int>(after - _sectionFirstRow.begin()) - 1;
    // Empty sections share their first index with the next one: take the section holding it.
    while (section + 1 < numberOfSections() && _rowCounts[section] == 0) {
        ++section;
    }
    return NSIndexPath::indexPathForRow(globalRow - _sectionFirstRow[section], section);
}

int UITableView::globalRowOf(const NSIndexPath& indexPath) const {
    return _sectionFirstRow[indexPath.section()] + indexPath.row();
}

void UITableView::reloadData() {
    const auto cells = _visible.values();
    _visible.clear();
    for (UITableViewCell* cell : cells) {
        recycle(cell);
    }
    _countsLoaded = false;
    _rowCounts.clear();
    _sectionFirstRow.clear();
    if (isVisible()) {
        loadCounts();
        setContentOffset(_contentOffset);
    }
}

void UITableView::showEvent(QShowEvent*) {
    if (!_countsLoaded) {
        loadCounts();
    }
    setContentOffset(_contentOffset);
}

void UITableView::layoutSubviews() {
    if (_countsLoaded && isVisible()) {
        tile();
    }
}

void UITableView::recycle(UITableViewCell* cell) {
    if (!cell->reuseIdentifier()) {
        cell->deleteLater();
        cell->hide();
        return;
    }
    cell->hide();
    cell->prepareForReuse();
    _reusable[*cell->reuseIdentifier()].append(cell);
}

UITableViewCell* UITableView::dequeueReusableCellWithIdentifier(const QString& identifier) {
    auto found = _reusable.find(identifier);
    if (found == _reusable.end() || found->isEmpty()) {
        return nullptr;
    }
    return found->takeLast();
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& indexPath) const {
    if (indexPath.section() < 0 || indexPath.section() >= numberOfSections() ||
        indexPath.row() < 0 || indexPath.row() >= _rowCounts[indexPath.section()]) {
        return {};
    }
    return {0, globalRowOf(indexPath) * _rowHeight, bounds().width, _rowHeight};
}

CGSize UITableView::contentSize() const {
    return {bounds().width, totalRows() * _rowHeight};
}

double UITableView::maxOffsetY() const {
    const double most = contentSize().height + _contentInset.bottom - bounds().height;
    return std::max(-_contentInset.top, most);
}

void UITableView::setContentOffset(CGPoint offset, bool) {
    _contentOffset.x = 0;
    _contentOffset.y = std::clamp(offset.y, -_contentInset.top, maxOffsetY());
    if (_countsLoaded && isVisible()) {
        tile();
    }
}

void UITableView::setContentInset(const UIEdgeInsets& inset) {
    const bool atTop = _contentOffset.y <= -_contentInset.top;
    _contentInset = inset;
    setContentOffset(atTop ? CGPoint{0, -inset.top} : _contentOffset);
}

void UITableView::scrollToRowAtIndexPath(const NSIndexPath& indexPath, bool animated) {
    const CGRect row = rectForRowAtIndexPath(indexPath);
    setContentOffset({0, row.y - _contentInset.top}, animated);
}

void UITableView::tile() {
    const int rows = totalRows();
    int first = 0;
    int last = -1;
    if (rows > 0 && bounds().height > 0) {
        first = std::clamp(static_cast<int>(std::floor(_contentOffset.y / _rowHeight)), 0, rows);
        last = std::clamp(
            static_cast<int>(std::ceil((_contentOffset.y + bounds().height) / _rowHeight)) - 1, -1,
            rows - 1);
    }
    for (auto it = _visible.begin(); it != _visible.end();) {
        const int global = globalRowOf(it.key());
        if (global < first || global > last) {
            recycle(it.value());
            it = _visible.erase(it);
        } else {
            ++it;
        }
    }
    for (int global = first; global <= last; ++global) {
        const NSIndexPath path = pathOfGlobalRow(global);
        UITableViewCell* cell = _visible.value(path);
        const CGRect frame{0, global * _rowHeight - _contentOffset.y, bounds().width, _rowHeight};
        if (cell) {
            cell->setFrame(frame);
            continue;
        }
        cell = _dataSource ? _dataSource->cellForRowAtIndexPath(this, path) : nullptr;
        if (!cell) {
            qWarning("UITableView: the data source gave no cell for row %d of section %d",
                     path.row(), path.section());
            cell = new UITableViewCell;
        }
        cell->setParent(this);
        cell->setFrame(frame);
        if (_delegate) {
            _delegate->willDisplayCell(this, cell, path);
        }
        cell->setNeedsLayout();
        cell->show();
        _visible.insert(path, cell);
    }
}

UITableViewCell* UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath) const {
    return _visible.value(indexPath);
}

QList<NSIndexPath> UITableView::indexPathsForVisibleRows() const {
    QList<NSIndexPath> paths = _visible.keys();
    std::sort(paths.begin(), paths.end(), [this](const NSIndexPath& a, const NSIndexPath& b) {
        return globalRowOf(a) < globalRowOf(b);
    });
    return paths;
}

QList<UITableViewCell*> UITableView::visibleCells() const {
    QList<UITableViewCell*> cells;
    for (const NSIndexPath& path : indexPathsForVisibleRows()) {
        cells.append(_visible.value(path));
    }
    return cells;
}

void UITableView::mousePressEvent(QMouseEvent* event) {
    _dragging = event->button() == Qt::LeftButton;
    _dragStartY = event->position().y();
    _dragStartOffset = _contentOffset.y;
}

void UITableView::mouseMoveEvent(QMouseEvent* event) {
    if (_dragging) {
        setContentOffset({0, _dragStartOffset - (event->position().y() - _dragStartY)});
    }
}

void UITableView::mouseReleaseEvent(QMouseEvent*) {
    _dragging = false;
}

void UITableView::wheelEvent(QWheelEvent* event) {
    setContentOffset({0, _contentOffset.y - event->angleDelta().y() / 120.0 * _rowHeight});
}
