#pragma once

#include "NSIndexPath.h"
#include "UIView.h"

#include <QHash>
#include <QList>

#include <vector>

class UITableViewCell;
class UITableViewDataSource;
class UITableViewDelegate;

enum UITableViewStyle {
    UITableViewStylePlain = 0,
    UITableViewStyleGrouped = 1,
};

// A scrolling list of rows of one height, from a data source. Only the rows in view exist as
// cells: a row scrolled out of view goes back to the pool of its reuse identifier (or is released
// when it has none) and a row scrolled into view is asked for again.
class UITableView : public UIView {
    Q_OBJECT
public:
    explicit UITableView(const CGRect& frame = {}, UITableViewStyle style = UITableViewStylePlain);

    UITableViewStyle style() const { return _style; }
    UITableViewDataSource* dataSource() const { return _dataSource; }
    void setDataSource(UITableViewDataSource* dataSource) { _dataSource = dataSource; }
    UITableViewDelegate* delegate() const { return _delegate; }
    void setDelegate(UITableViewDelegate* delegate) { _delegate = delegate; }

    double rowHeight() const { return _rowHeight; }
    void setRowHeight(double height);

    // Forgets every row and asks the data source again (at once when on display, else when shown).
    void reloadData();
    UITableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);

    int numberOfSections() const { return static_cast<int>(_rowCounts.size()); }
    int numberOfRowsInSection(int section) const;
    // The cell showing that row, or null when the row is out of view.
    UITableViewCell* cellForRowAtIndexPath(const NSIndexPath& indexPath) const;
    QList<UITableViewCell*> visibleCells() const;
    QList<NSIndexPath> indexPathsForVisibleRows() const;
    CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath) const;

    CGSize contentSize() const;
    CGPoint contentOffset() const { return _contentOffset; }
    void setContentOffset(CGPoint offset, bool animated = false);
    const UIEdgeInsets& contentInset() const { return _contentInset; }
    void setContentInset(const UIEdgeInsets& inset);
    const UIEdgeInsets& scrollIndicatorInsets() const { return _scrollIndicatorInsets; }
    void setScrollIndicatorInsets(const UIEdgeInsets& insets) { _scrollIndicatorInsets = insets; }
    void scrollToRowAtIndexPath(const NSIndexPath& indexPath, bool animated = false);

protected:
    void layoutSubviews() override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void loadCounts();
    void tile();
    void recycle(UITableViewCell* cell);
    int totalRows() const;
    NSIndexPath pathOfGlobalRow(int globalRow) const;
    int globalRowOf(const NSIndexPath& indexPath) const;
    double maxOffsetY() const;

    UITableViewStyle _style;
    UITableViewDataSource* _dataSource = nullptr;
    UITableViewDelegate* _delegate = nullptr;
    double _rowHeight = 44;
    std::vector<int> _rowCounts;
    std::vector<int> _sectionFirstRow; // global index of each section's first row
    bool _countsLoaded = false;
    QHash<NSIndexPath, UITableViewCell*> _visible;
    QHash<QString, QList<UITableViewCell*>> _reusable;
    CGPoint _contentOffset;
    UIEdgeInsets _contentInset;
    UIEdgeInsets _scrollIndicatorInsets;
    bool _dragging = false;
    double _dragStartY = 0;
    double _dragStartOffset = 0;
};
