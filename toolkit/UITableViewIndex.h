#pragma once

#include "UIView.h"

class UITableView;

// The letter index at a table's right edge. A touch on a letter, and a drag over the letters,
// asks the table to jump to the letter's section; the index darkens while touched.
class UITableViewIndex : public UIView {
    Q_OBJECT
public:
    explicit UITableViewIndex(UITableView* table);

    static constexpr double width = 24;

    // Where the entry is drawn, in the index's own coordinates.
    CGRect rectForEntry(int index) const;

protected:
    void drawRect(const CGRect& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double entryHeight() const;
    double firstEntryTop() const;
    void touchAt(double y);

    UITableView* _table;
    bool _touched = false;
    int _lastEntry = -1;
};
