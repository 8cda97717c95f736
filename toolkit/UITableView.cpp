#include "UITableView.h"

#include "UITableViewCell.h"
#include "UITableViewDataSource.h"
#include "UITableViewHeaders.h"
#include "UITableViewIndex.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// How far a finger moves before a touch is a scroll or a swipe rather than a tap.
constexpr double dragSlop = 8;
constexpr double swipeDistance = 12;
} // namespace

UITableViewCellEditingStyle
UITableViewDataSource::editingStyleForRowAtIndexPath(UITableView* table, const NSIndexPath&) {
    return table && table->dataSourceCommitsEditing() ? UITableViewCellEditingStyleDelete
                                                      : UITableViewCellEditingStyleNone;
}

UITableView::UITableView(const CGRect& frame, UITableViewStyle style)
    : UIView(frame), _style(style), _headers(new UITableViewHeaders(this)),
      _index(new UITableViewIndex(this)) {
    setBackgroundColor(UIColor::whiteColor());
    addSubview(_headers);
    addSubview(_index);
    _index->hide();
    layoutSubviews();
}

void UITableView::setDataSource(UITableViewDataSource* dataSource, bool commitsEditing) {
    _dataSource = dataSource;
    _dataSourceCommitsEditing = dataSource && commitsEditing;
}

void UITableView::setRowHeight(double height) {
    _rowHeight = std::max(1.0, height);
    reloadData();
}

void UITableView::setSectionHeaderHeight(double height) {
    _sectionHeaderHeight = std::max(0.0, height);
    reloadData();
}

int UITableView::numberOfRowsInSection(int section) const {
    return section >= 0 && section < numberOfSections() ? _sections[section].rows : 0;
}

double UITableView::headerHeightOf(int section) const {
    return _style == UITableViewStylePlain && _sections[section].title ? _sectionHeaderHeight : 0;
}

void UITableView::loadCounts() {
    _sections.clear();
    _sectionTops.clear();
    _indexTitles.clear();
    _countsLoaded = true;
    if (_dataSource) {
        const int sections = std::max(0, _dataSource->numberOfSectionsInTableView(this));
        _sections.reserve(sections);
        for (int section = 0; section < sections; ++section) {
            Section entry;
            entry.rows = std::max(0, _dataSource->numberOfRowsInSection(this, section));
            entry.title = _dataSource->titleForHeaderInSection(this, section);
            _sections.push_back(std::move(entry));
        }
        _indexTitles = _dataSource->sectionIndexTitlesForTableView(this);
    }
    double top = 0;
    for (int section = 0; section < numberOfSections(); ++section) {
        _sections[section].top = top;
        _sectionTops.push_back(top);
        top += headerHeightOf(section) + _sections[section].rows * _rowHeight;
    }
    _index->setVisible(!_indexTitles.isEmpty());
    layoutSubviews();
}

int UITableView::sectionAtContentY(double y) const {
    const auto after = std::upper_bound(_sectionTops.begin(), _sectionTops.end(), y);
    return std::max(0, static_cast<int>(after - _sectionTops.begin()) - 1);
}

void UITableView::reloadData() {
    const auto cells = _visible.values();
    _visible.clear();
    for (UITableViewCell* cell : cells) {
        recycle(cell);
    }
    _selected.reset();
    _confirming.reset();
    _countsLoaded = false;
    _sections.clear();
    _sectionTops.clear();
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

double UITableView::cellWidth() const {
    return bounds().width - (_indexTitles.isEmpty() ? 0 : UITableViewIndex::width);
}

void UITableView::layoutSubviews() {
    _headers->setFrame(bounds());
    _index->setFrame(
        {bounds().width - UITableViewIndex::width, 0, UITableViewIndex::width, bounds().height});
    _headers->raise();
    _index->raise();
    if (_countsLoaded && isVisible()) {
        tile();
    }
}

void UITableView::recycle(UITableViewCell* cell) {
    cell->hide();
    cell->setEditing(false, false);
    cell->setDeleteConfirmationShown(false);
    if (!cell->reuseIdentifier()) {
        cell->deleteLater();
        return;
    }
    cell->prepareForReuse();
    _reusable[*cell->reuseIdentifier()].append(cell);
}

UITableViewCell* UITableView::dequeueReusableCellWithIdentifier(const QString& identifier) {
    auto found = _reusable.find(identifier);
    if (found == _reusable.end() || found->isEmpty()) {
        return nullptr;
    }
    UITableViewCell* cell = found->takeLast();
    if (_askingForCell) {
        _dequeued.append(cell);
    }
    return cell;
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& indexPath) const {
    const int section = indexPath.section();
    if (section < 0 || section >= numberOfSections() || indexPath.row() < 0 ||
        indexPath.row() >= _sections[section].rows) {
        return {};
    }
    const double y =
        _sections[section].top + headerHeightOf(section) + indexPath.row() * _rowHeight;
    return {0, y, cellWidth(), _rowHeight};
}

CGRect UITableView::rectForSection(int section) const {
    if (section < 0 || section >= numberOfSections()) {
        return {};
    }
    return {0, _sections[section].top, bounds().width,
            headerHeightOf(section) + _sections[section].rows * _rowHeight};
}

CGRect UITableView::rectForHeaderInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) {
        return {};
    }
    return {0, _sections[section].top, bounds().width, headerHeightOf(section)};
}

std::optional<QString> UITableView::titleForHeaderInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) {
        return std::nullopt;
    }
    return _sections[section].title;
}

QList<int> UITableView::sectionsWithVisibleHeaders() const {
    QList<int> shown;
    if (_sections.empty()) {
        return shown;
    }
    const double bottom = _contentOffset.y + bounds().height;
    for (int section = sectionAtContentY(_contentOffset.y);
         section < numberOfSections() && _sections[section].top < bottom; ++section) {
        if (headerHeightOf(section) > 0) {
            shown.append(section);
        }
    }
    return shown;
}

CGRect UITableView::rectForSectionIndexTitle(int index) const {
    if (!_index->isVisible()) {
        return {};
    }
    const CGRect entry = _index->rectForEntry(index);
    return {entry.x + _index->frame().x, entry.y + _index->frame().y, entry.width, entry.height};
}

CGSize UITableView::contentSize() const {
    if (_sections.empty()) {
        return {bounds().width, 0};
    }
    const CGRect last = rectForSection(numberOfSections() - 1);
    return {bounds().width, last.y + last.height};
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
    _headers->update();
}

void UITableView::setContentInset(const UIEdgeInsets& inset) {
    const bool atTop = _contentOffset.y <= -_contentInset.top;
    _contentInset = inset;
    setContentOffset(atTop ? CGPoint{0, -inset.top} : _contentOffset);
}

void UITableView::setScrollIndicatorInsets(const UIEdgeInsets& insets) {
    _scrollIndicatorInsets = insets;
    _headers->update();
}

void UITableView::scrollToRowAtIndexPath(const NSIndexPath& indexPath,
                                         UITableViewScrollPosition position, bool animated) {
    const CGRect row = rectForRowAtIndexPath(indexPath);
    if (row.height <= 0) {
        return;
    }
    // The pinned header of the row's section would cover it.
    const double header = headerHeightOf(indexPath.section());
    const double toTop = row.y - header - _contentInset.top;
    if (position == UITableViewScrollPositionTop) {
        setContentOffset({0, toTop}, animated);
        return;
    }
    const double uncoveredBottom = _contentOffset.y + bounds().height - _contentInset.bottom;
    const double below = row.y + row.height - uncoveredBottom;
    // A row taller than the uncovered part shows from its top.
    setContentOffset({0, std::min(toTop, below > 0 ? _contentOffset.y + below : _contentOffset.y)},
                     animated);
}

void UITableView::scrollToSection(int section, bool animated) {
    if (section >= 0 && section < numberOfSections()) {
        setContentOffset({0, _sections[section].top - _contentInset.top}, animated);
    }
}

void UITableView::tile() {
    const double top = _contentOffset.y;
    const double bottom = top + bounds().height;
    QList<NSIndexPath> wanted;
    if (!_sections.empty() && bounds().height > 0) {
        for (int section = sectionAtContentY(std::max(0.0, top));
             section < numberOfSections() && _sections[section].top < bottom; ++section) {
            const double firstRowTop = _sections[section].top + headerHeightOf(section);
            const int rows = _sections[section].rows;
            int row =
                std::clamp(static_cast<int>(std::floor((top - firstRowTop) / _rowHeight)), 0, rows);
            for (; row < rows && firstRowTop + row * _rowHeight < bottom; ++row) {
                wanted.append(NSIndexPath::indexPathForRow(row, section));
            }
        }
    }
    for (auto it = _visible.begin(); it != _visible.end();) {
        if (!wanted.contains(it.key())) {
            recycle(it.value());
            it = _visible.erase(it);
        } else {
            ++it;
        }
    }
    for (const NSIndexPath& path : wanted) {
        UITableViewCell* cell = _visible.value(path);
        if (!cell) {
            cell = makeCell(path);
            _visible.insert(path, cell);
            layoutCell(cell, path);
            if (_delegate) {
                _delegate->willDisplayCell(this, cell, path);
            }
            cell->setNeedsLayout();
            cell->show();
        } else {
            layoutCell(cell, path);
        }
    }
    _headers->raise();
    _index->raise();
}

UITableViewCell* UITableView::makeCell(const NSIndexPath& path) {
    _dequeued.clear();
    _askingForCell = true;
    UITableViewCell* cell = _dataSource ? _dataSource->cellForRowAtIndexPath(this, path) : nullptr;
    _askingForCell = false;
    // A cell taken from the pool but not handed back was dropped by the data source.
    for (const QPointer<UITableViewCell>& taken : std::as_const(_dequeued)) {
        if (taken && taken != cell) {
            taken->deleteLater();
        }
    }
    _dequeued.clear();
    if (!cell) {
        qWarning("UITableView: the data source gave no cell for row %d of section %d", path.row(),
                 path.section());
        cell = new UITableViewCell;
    }
    cell->setParent(this);
    if (_editing) {
        cell->setEditing(editingStyleOf(path) == UITableViewCellEditingStyleDelete, false);
    }
    cell->setSelected(_selected == path, false);
    cell->setDeleteConfirmationShown(_confirming == path);
    return cell;
}

void UITableView::layoutCell(UITableViewCell* cell, const NSIndexPath& path) {
    CGRect frame = rectForRowAtIndexPath(path);
    frame.y -= _contentOffset.y;
    cell->setFrame(frame);
}

UITableViewCell* UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath) const {
    return _visible.value(indexPath);
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell* cell) const {
    for (auto it = _visible.cbegin(); it != _visible.cend(); ++it) {
        if (it.value() == cell) {
            return it.key();
        }
    }
    return std::nullopt;
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint contentPoint) const {
    if (_sections.empty() || contentPoint.y < 0) {
        return std::nullopt;
    }
    const int section = sectionAtContentY(contentPoint.y);
    const double firstRowTop = _sections[section].top + headerHeightOf(section);
    if (contentPoint.y < firstRowTop) {
        return std::nullopt;
    }
    const int row = static_cast<int>(std::floor((contentPoint.y - firstRowTop) / _rowHeight));
    if (row >= _sections[section].rows) {
        return std::nullopt;
    }
    return NSIndexPath::indexPathForRow(row, section);
}

QList<NSIndexPath> UITableView::indexPathsForVisibleRows() const {
    QList<NSIndexPath> paths = _visible.keys();
    std::sort(paths.begin(), paths.end(), [](const NSIndexPath& a, const NSIndexPath& b) {
        return a.section() != b.section() ? a.section() < b.section() : a.row() < b.row();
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

void UITableView::selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated) {
    if (_selected && *_selected != indexPath) {
        deselectRowAtIndexPath(*_selected, animated);
    }
    if (rectForRowAtIndexPath(indexPath).height <= 0) {
        return;
    }
    _selected = indexPath;
    if (UITableViewCell* cell = cellForRowAtIndexPath(indexPath)) {
        cell->setSelected(true, animated);
    }
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated) {
    if (_selected != indexPath) {
        return;
    }
    _selected.reset();
    if (UITableViewCell* cell = cellForRowAtIndexPath(indexPath)) {
        cell->setSelected(false, animated);
    }
}

UITableViewCellEditingStyle UITableView::editingStyleOf(const NSIndexPath& path) {
    return _dataSource ? _dataSource->editingStyleForRowAtIndexPath(this, path)
                       : UITableViewCellEditingStyleNone;
}

void UITableView::setEditing(bool editing, bool animated) {
    if (_editing == editing) {
        return;
    }
    _editing = editing;
    showDeleteConfirmation(std::nullopt);
    if (_selected) {
        deselectRowAtIndexPath(*_selected, animated);
    }
    for (const NSIndexPath& path : indexPathsForVisibleRows()) {
        const bool deletable = editing && editingStyleOf(path) == UITableViewCellEditingStyleDelete;
        if (UITableViewCell* cell = cellForRowAtIndexPath(path)) {
            cell->setEditing(deletable, animated);
        }
    }
}

void UITableView::showDeleteConfirmation(const std::optional<NSIndexPath>& path) {
    if (_confirming == path) {
        return;
    }
    if (_confirming) {
        if (UITableViewCell* cell = cellForRowAtIndexPath(*_confirming)) {
            cell->setDeleteConfirmationShown(false);
        }
    }
    _confirming = path;
    if (_confirming) {
        if (UITableViewCell* cell = cellForRowAtIndexPath(*_confirming)) {
            cell->setDeleteConfirmationShown(true);
        }
    }
}

void UITableView::deleteButtonTapped(UITableViewCell* cell) {
    const std::optional<NSIndexPath> path = indexPathForCell(cell);
    if (!path || _confirming != path || !_dataSource) {
        return;
    }
    showDeleteConfirmation(std::nullopt);
    _dataSource->commitEditingStyle(this, UITableViewCellEditingStyleDelete, *path);
}

void UITableView::indexTouched(int index) {
    if (!_dataSource || index < 0 || index >= _indexTitles.size()) {
        return;
    }
    const int section =
        _dataSource->sectionForSectionIndexTitle(this, _indexTitles.at(index), index);
    scrollToSection(std::clamp(section, 0, std::max(0, numberOfSections() - 1)));
}

void UITableView::tapAt(CGPoint point) {
    // A tap anywhere while a delete button shows only puts the button away.
    if (_confirming) {
        showDeleteConfirmation(std::nullopt);
        return;
    }
    for (const UITableViewHeaders::Strip& strip : _headers->strips()) {
        if (point.y >= strip.frame.y && point.y < strip.frame.y + strip.frame.height) {
            return;
        }
    }
    const std::optional<NSIndexPath> path =
        indexPathForRowAtPoint({point.x, point.y + _contentOffset.y});
    if (!path) {
        return;
    }
    UITableViewCell* cell = cellForRowAtIndexPath(*path);
    if (_editing) {
        const CGRect control = cell ? cell->deleteControlRect() : CGRect{};
        const double x = point.x - (cell ? cell->frame().x : 0);
        if (cell && control.width > 0 && x < control.x + control.width + dragSlop) {
            showDeleteConfirmation(path);
        }
        return;
    }
    selectRowAtIndexPath(*path, false);
    if (_delegate) {
        _delegate->didSelectRowAtIndexPath(this, *path);
    }
}

void UITableView::swipeLeftAt(CGPoint point) {
    if (_editing) {
        return;
    }
    const std::optional<NSIndexPath> path =
        indexPathForRowAtPoint({point.x, point.y + _contentOffset.y});
    if (path && editingStyleOf(*path) == UITableViewCellEditingStyleDelete) {
        showDeleteConfirmation(path);
    }
}

void UITableView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    _drag = Drag::Pending;
    _dragStart = {event->position().x(), event->position().y()};
    _dragStartOffset = _contentOffset.y;
}

void UITableView::mouseMoveEvent(QMouseEvent* event) {
    const double dx = event->position().x() - _dragStart.x;
    const double dy = event->position().y() - _dragStart.y;
    if (_drag == Drag::Pending) {
        if (-dx >= swipeDistance && std::abs(dx) > std::abs(dy)) {
            _drag = Drag::Swiping;
            swipeLeftAt(_dragStart);
        } else if (std::abs(dy) >= dragSlop || std::abs(dx) >= swipeDistance) {
            _drag = Drag::Scrolling;
            showDeleteConfirmation(std::nullopt);
            _headers->setShowsScrollIndicator(true);
        }
    }
    if (_drag == Drag::Scrolling) {
        setContentOffset({0, _dragStartOffset - dy});
    }
}

void UITableView::mouseReleaseEvent(QMouseEvent* event) {
    const Drag drag = _drag;
    _drag = Drag::None;
    _headers->setShowsScrollIndicator(false);
    if (drag == Drag::Pending && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        tapAt({event->position().x(), event->position().y()});
    }
}

void UITableView::wheelEvent(QWheelEvent* event) {
    setContentOffset({0, _contentOffset.y - event->angleDelta().y() / 120.0 * _rowHeight});
}
