#pragma once

#include "NSIndexPath.h"
#include "UITableViewDataSource.h"
#include "UIView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <concepts>
#include <optional>
#include <type_traits>
#include <vector>

class UITableViewCell;
class UITableViewIndex;
class UITableViewHeaders;

enum UITableViewStyle {
    UITableViewStylePlain = 0,
    UITableViewStyleGrouped = 1,
};

// Where scrollToRowAtIndexPath brings a row: as little as brings it wholly into the part of the
// table that the content insets leave uncovered (nothing when it is there already), or to the top.
enum UITableViewScrollPosition {
    UITableViewScrollPositionNone = 0,
    UITableViewScrollPositionTop = 1,
};

// A scrolling list of rows of one height in sections, from a data source. Only the rows in view
// exist as cells: a row scrolled out of view goes back to the pool of its reuse identifier (or is
// released when it has none) and a row scrolled into view is asked for again. A section with a
// title starts with a grey header strip that stays at the top while its rows pass under it; index
// titles from the data source show as a letter index at the right edge, and a tap or a drag over
// a letter scrolls its section to the top. A tap on a row selects it; a drag scrolls. A left
// swipe on a row, or the delete control of the editing mode, reveals the row's delete button.
class UITableView : public UIView {
    Q_OBJECT
public:
    explicit UITableView(const CGRect& frame = {}, UITableViewStyle style = UITableViewStylePlain);

    UITableViewStyle style() const { return _style; }
    UITableViewDataSource* dataSource() const { return _dataSource; }
    // A data source of a class that declares commitEditingStyle offers its rows for deletion by
    // default (the class is known here, where it is given); through a plain data source pointer
    // it does not, unless it answers a delete editing style itself.
    template <class Source>
    requires std::derived_from<Source, UITableViewDataSource> &&
        (!std::same_as<Source, UITableViewDataSource>)void setDataSource(Source* dataSource) {
        using Inherited = decltype(&UITableViewDataSource::commitEditingStyle);
        setDataSource(dataSource,
                      !std::is_same_v<decltype(&Source::commitEditingStyle), Inherited>);
    }
    void setDataSource(UITableViewDataSource* dataSource) { setDataSource(dataSource, false); }
    void setDataSource(UITableViewDataSource* dataSource, bool commitsEditing);
    bool dataSourceCommitsEditing() const { return _dataSourceCommitsEditing; }
    UITableViewDelegate* delegate() const { return _delegate; }
    void setDelegate(UITableViewDelegate* delegate) { _delegate = delegate; }

    double rowHeight() const { return _rowHeight; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return _sectionHeaderHeight; }
    void setSectionHeaderHeight(double height);

    // Forgets every row, the selection and the shown delete button, and asks the data source
    // again (at once when on display, else when shown).
    void reloadData();
    // The caller owns the cell it gets; one taken while the table asks for a row's cell and not
    // handed back as that cell is released.
    UITableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);

    int numberOfSections() const { return static_cast<int>(_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // The cell showing that row, or null when the row is out of view.
    UITableViewCell* cellForRowAtIndexPath(const NSIndexPath& indexPath) const;
    // The row of a cell on display, or none.
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell* cell) const;
    // The row under a point of the table's content, or none.
    std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint contentPoint) const;
    QList<UITableViewCell*> visibleCells() const;
    QList<NSIndexPath> indexPathsForVisibleRows() const;
    // In content coordinates (the table's own, plus the content offset).
    CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath) const;
    CGRect rectForSection(int section) const;
    CGRect rectForHeaderInSection(int section) const;

    // The header titles as the data source gave them at the last load.
    std::optional<QString> titleForHeaderInSection(int section) const;
    // The sections whose header strip shows, top to bottom.
    QList<int> sectionsWithVisibleHeaders() const;
    const QStringList& sectionIndexTitles() const { return _indexTitles; }
    // Where an index title is drawn, in the table's own coordinates; empty when not shown.
    CGRect rectForSectionIndexTitle(int index) const;

    CGSize contentSize() const;
    CGPoint contentOffset() const { return _contentOffset; }
    void setContentOffset(CGPoint offset, bool animated = false);
    const UIEdgeInsets& contentInset() const { return _contentInset; }
    void setContentInset(const UIEdgeInsets& inset);
    const UIEdgeInsets& scrollIndicatorInsets() const { return _scrollIndicatorInsets; }
    void setScrollIndicatorInsets(const UIEdgeInsets& insets);
    void scrollToRowAtIndexPath(const NSIndexPath& indexPath,
                                UITableViewScrollPosition position = UITableViewScrollPositionTop,
                                bool animated = false);
    // Brings the section's header (or first row) to the top, as far as the content allows.
    void scrollToSection(int section, bool animated = false);

    std::optional<NSIndexPath> indexPathForSelectedRow() const { return _selected; }
    // Selects without telling the delegate.
    void selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);

    // In editing mode every row that can be deleted shows a red delete control at its left.
    bool isEditing() const { return _editing; }
    virtual void setEditing(bool editing, bool animated);
    // The row whose delete button ("Slet") shows, or none.
    std::optional<NSIndexPath> indexPathOfDeleteConfirmation() const { return _confirming; }

protected:
    void layoutSubviews() override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class UITableViewCell;
    friend class UITableViewIndex;

    struct Section {
        int rows = 0;
        double top = 0; // where the section starts in the content
        std::optional<QString> title;
    };

    void loadCounts();
    void tile();
    void layoutCell(UITableViewCell* cell, const NSIndexPath& path);
    void recycle(UITableViewCell* cell);
    UITableViewCell* makeCell(const NSIndexPath& path);
    double headerHeightOf(int section) const;
    int sectionAtContentY(double y) const;
    double maxOffsetY() const;
    double cellWidth() const;
    UITableViewCellEditingStyle editingStyleOf(const NSIndexPath& path);
    void showDeleteConfirmation(const std::optional<NSIndexPath>& path);
    void tapAt(CGPoint point);
    void swipeLeftAt(CGPoint point);
    void deleteButtonTapped(UITableViewCell* cell);
    void indexTouched(int index);

    UITableViewStyle _style;
    UITableViewDataSource* _dataSource = nullptr;
    bool _dataSourceCommitsEditing = false;
    UITableViewDelegate* _delegate = nullptr;
    double _rowHeight = 44;
    double _sectionHeaderHeight = 22;
    std::vector<Section> _sections;
    std::vector<double> _sectionTops; // the sections' tops, for the binary search
    QStringList _indexTitles;
    bool _countsLoaded = false;
    QHash<NSIndexPath, UITableViewCell*> _visible;
    QHash<QString, QList<UITableViewCell*>> _reusable;
    QList<QPointer<UITableViewCell>> _dequeued; // handed out during the current cell request
    bool _askingForCell = false;
    CGPoint _contentOffset;
    UIEdgeInsets _contentInset;
    UIEdgeInsets _scrollIndicatorInsets;
    std::optional<NSIndexPath> _selected;
    std::optional<NSIndexPath> _confirming;
    bool _editing = false;
    UITableViewHeaders* _headers;
    UITableViewIndex* _index;

    enum class Drag { None, Pending, Scrolling, Swiping };
    Drag _drag = Drag::None;
    CGPoint _dragStart;
    double _dragStartOffset = 0;
};
